// Paces frames to the target rate and decides how many fixed 1/60 s update
// steps each frame runs, so the game keeps time when frames come late but a
// long stall never turns into a burst of hundreds of steps.
#pragma once

#include <cstdint>

class GxFrameClock;

class GxFrameTimer {
public:
    explicit GxFrameTimer(GxFrameClock& clock) : m_Clock(&clock) {}

    // Waits until the next frame is due and computes its step count.
    void Wait();
    // Forgets the time since the last frame (after the window was moved, or
    // a movie started), so it is neither waited for nor caught up.
    void Reset();

    void SetClock(GxFrameClock& clock) { m_Clock = &clock; }
    int GetStepCount() const { return m_StepCount; }
    int64_t GetDelta() const { return m_Delta; }
    int GetTargetFps() const { return m_TargetFps; }
    void SetTargetFps(int fps) { m_TargetFps = fps; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int rate) { m_UpdateRate = rate; }
    void SetCatchUpEnabled(bool enabled) { m_CatchUpEnabled = enabled; }
    bool IsCatchUpEnabled() const { return m_CatchUpEnabled; }
    float GetMeasuredFps() const { return m_MeasuredFps; }
    int64_t GetFrameCount() const { return m_FrameCount; }
    // True right after a frame that restarted the frame-rate window.
    bool IsFpsWindowRestarted() const { return m_FpsWindowRestarted; }

private:
    void WaitForDue(int64_t wait);
    void ComputeSteps();

    GxFrameClock* m_Clock;
    bool m_FirstFrame = true;
    int64_t m_Delta = 0;
    int64_t m_PrevTime = 0;
    int m_TargetFps = 60;
    int64_t m_Carry = 0;
    int64_t m_FrameCount = 0;
    int64_t m_FpsWindowStart = 0;
    int64_t m_FpsWindowFrames = 0;
    float m_MeasuredFps = 0.0f;
    bool m_CatchUpEnabled = true;
    int m_StepCount = 1;
    int m_UpdateRate = 60;
    int m_MaxSteps = 15;
    int64_t m_StepAccumulator = 0;
    bool m_ResetPending = true;
    bool m_FpsWindowRestarted = false;
};
