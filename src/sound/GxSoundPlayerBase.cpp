/*
 * Holds the fade and timing state that players share; subclasses supply the buffer through
 * SetBufferVolume, Stop and IsPlaying. A play call runs PlanStart, starts its buffer at the
 * planned frame and volume, then calls MarkStarted. Update, once per frame, moves the volume
 * linearly toward the target, and FinishFade applies the target, stopping the sound after a
 * fade-out. A zero m_FadeStartTime means no fade clock is running.
 */
#include "sound/GxSoundPlayerBase.h"

#include <atomic>

#include "base/GxLog.h"
#include "sound/GxSoundClock.h"
#include "sound/GxSoundLoaderBase.h"

namespace {

std::atomic<uint32_t> g_PlayersCreated{0};

}  // namespace

uint32_t GxSoundMsToFrames(uint32_t ms, uint32_t samplesPerSec)
{
    // Truncates: 1500 ms at 44100 Hz gives 44.1 × 1500 = 66150 frames.
    return static_cast<uint32_t>(static_cast<double>(samplesPerSec) / 1000.0 * ms);
}

// Pre-increment on a shared atomic, so the first player created gets 1.
GxSoundPlayerBase::GxSoundPlayerBase() : m_Serial(++g_PlayersCreated) {}

void GxSoundPlayerBase::FadeOut(uint32_t ms)
{
    if (ms == 0) {
        Stop();
        return;
    }
    m_FadeStartTime = GxSoundNowMs();
    m_FadeStartVolume = GetVolume();
    m_FadeTargetVolume = kGxSoundFadeFloor;
    m_FadeDuration = ms;
    m_FadeMode = kGxSoundFadeOut;
}

void GxSoundPlayerBase::SetVolume(int32_t volume)
{
    // During a fade-in the new volume becomes its target; during a fade-out it becomes the level
    // the fade starts from, so the fade keeps running.
    if (m_FadeMode == kGxSoundFadeIn) {
        m_FadeTargetVolume = volume;
    } else if (m_FadeMode == kGxSoundFadeOut) {
        m_FadeStartVolume = volume;
    } else {
        SetBufferVolume(volume);
    }
}

uint32_t GxSoundPlayerBase::GetFadeOverrun() const
{
    if (m_FadeMode == kGxSoundFadeNone || m_FadeStartTime == 0) {
        return 0;
    }
    const uint32_t elapsed = GxSoundNowMs() - m_FadeStartTime;
    return elapsed > m_FadeDuration ? elapsed - m_FadeDuration : 0;
}

int GxSoundPlayerBase::GetFadeMode() const
{
    return m_FadeStartTime != 0 ? m_FadeMode : kGxSoundFadeNone;
}

void GxSoundPlayerBase::FinishFade()
{
    if (m_FadeMode == kGxSoundFadeNone) {
        return;
    }
    const int mode = m_FadeMode;
    // The mode is cleared before the target is applied and the sound stopped, so each fade
    // finishes only once.
    m_FadeMode = kGxSoundFadeNone;
    SetBufferVolume(m_FadeTargetVolume);
    if (mode == kGxSoundFadeOut) {
        Stop();
    }
}

bool GxSoundPlayerBase::Update()
{
    if (!IsPlaying()) {
        return false;
    }
    if (m_FadeMode == kGxSoundFadeNone) {
        return true;
    }
    if (m_FadeStartTime == 0 || m_FadeDuration == 0) {
        m_FadeMode = kGxSoundFadeNone;
        return true;
    }
    const uint32_t elapsed = GxSoundNowMs() - m_FadeStartTime;
    if (elapsed < m_FadeDuration) {
        // Linear interpolation: from -3200 to 0 over 1000 ms, 250 ms elapsed gives -3200 + 800 =
        // -2400.
        const float step = static_cast<float>(m_FadeTargetVolume - m_FadeStartVolume) * static_cast<float>(elapsed) /
                           static_cast<float>(m_FadeDuration);
        SetBufferVolume(static_cast<int32_t>(static_cast<float>(m_FadeStartVolume) + step));
        return true;
    }
    FinishFade();
    return true;
}

bool GxSoundPlayerBase::PlanStart(const GxSoundLoaderBase& loader, std::u16string_view path,
                                  std::u16string_view message, uint32_t startMs, uint32_t fadeInMs, int32_t volume,
                                  uint32_t loopMs, StartPlan& plan)
{
    const uint32_t rate = loader.GetFormat().samplesPerSec;
    m_LengthFrames = loader.GetLength();
    m_LengthMs = loader.GetLengthMs();
    plan.startFrame = GxSoundMsToFrames(startMs, rate);
    plan.loopFrame = GxSoundMsToFrames(loopMs, rate);
    // A start at or past the end is refused: a 1 s sound at 44.1 kHz has 44100 frames, and startMs
    // 1000 gives frame 44100.
    if (plan.startFrame >= m_LengthFrames) {
        ErrorLog(message, path);
        return false;
    }
    if (fadeInMs > 0) {
        m_FadeStartTime = GxSoundNowMs();
        m_FadeStartVolume = kGxSoundFadeFloor;
        m_FadeTargetVolume = volume;
        m_FadeDuration = fadeInMs;
        m_FadeMode = kGxSoundFadeIn;
        // The buffer starts at the fade floor, and Update raises it from there.
        plan.volume = kGxSoundFadeFloor;
    } else {
        m_FadeStartTime = 0;
        m_FadeMode = kGxSoundFadeNone;
        m_FadeTargetVolume = volume;
        plan.volume = volume;
    }
    return true;
}

void GxSoundPlayerBase::MarkStarted(uint32_t startMs, uint32_t loopMs)
{
    m_StartMs = startMs;
    m_LoopMs = loopMs;
    m_PlayStartTime = GxSoundNowMs();
}
