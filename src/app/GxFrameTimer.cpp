/*
 * Wait paces each frame by sleeping then spinning to the target period, passes the elapsed time to
 * ComputeSteps, carries lateness into the next wait and measures the rate over two-second windows.
 */
#include "app/GxFrameTimer.h"

#include <algorithm>

#include "app/GxFrameClock.h"

namespace {

// The carry stays within 4 ms either way, so one stall moves the next wait by at most that much.
constexpr int64_t kMaxCarryUs = 4000;
constexpr int64_t kFpsWindowUs = 2000000;

}  // namespace

void GxFrameTimer::Wait()
{
    int64_t now = m_Clock->NowUs();
    const int64_t period = m_TargetFps > 0 ? 1000000 / m_TargetFps : 0;
    const int64_t wait = period - m_Carry;
    if (m_PrevTime == 0) {
        m_PrevTime = now;
    }
    if (m_FpsWindowStart == 0) {
        m_FpsWindowStart = now;
        m_FpsWindowFrames = 0;
        m_MeasuredFps = 0.0f;
    }
    if (m_FirstFrame || now - m_PrevTime >= wait || m_TargetFps == 0) {
        m_Clock->Yield();
    } else {
        // Sleep through most of the wait, then spin: sleeps overshoot.
        const int64_t sleepMs = std::max<int64_t>(0, ((m_PrevTime + wait - now) / 1000) * 70 / 100 - 5);
        m_Clock->SleepMs(sleepMs);
        do {
            now = m_Clock->NowUs();
        } while (now - m_PrevTime < wait);
    }
    m_Delta = now - m_PrevTime;
    ComputeSteps();
    // A frame of 18000 us against a 16666 us wait carries 1334 us, so the next wait is 15332 us.
    m_Carry = m_ResetPending ? 0 : std::clamp(m_Delta - wait, -kMaxCarryUs, kMaxCarryUs);
    ++m_FrameCount;
    ++m_FpsWindowFrames;
    m_PrevTime = now;
    m_FirstFrame = false;
    m_ResetPending = false;
    m_FpsWindowRestarted = false;
    if (now - m_FpsWindowStart >= kFpsWindowUs) {
        m_MeasuredFps = static_cast<float>(m_FpsWindowFrames * 1000000.0 / static_cast<double>(now - m_FpsWindowStart));
        m_FpsWindowStart = now;
        m_FpsWindowFrames = 0;
        m_FpsWindowRestarted = true;
    }
}

void GxFrameTimer::ComputeSteps()
{
    if (!m_CatchUpEnabled || m_ResetPending || m_UpdateRate <= 0) {
        m_StepCount = 1;
        m_StepAccumulator = 0;
        return;
    }
    const int64_t tick = 1000000 / m_UpdateRate;
    // At 60 steps a second the tick is 16666 us, so a 50000 us delta gives 3 steps and leaves 2
    // us. The old remainder decays by a tenth each frame and goes negative after frames shorter
    // than a tick.
    m_StepCount = static_cast<int>(std::clamp<int64_t>((m_Delta + m_StepAccumulator) / tick, 1, m_MaxSteps));
    m_StepAccumulator = std::min(m_StepAccumulator * 90 / 100 + m_Delta - m_StepCount * tick, m_MaxSteps * tick);
}

void GxFrameTimer::Reset()
{
    m_Delta = 0;
    m_PrevTime = 0;
    m_Carry = 0;
    m_StepAccumulator = 0;
    m_StepCount = 1;
}
