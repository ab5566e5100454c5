// What the channels and one-shot pool hold: a sound being played with its
// fade state. Fades are linear in attenuation, from a start volume to a
// target over a duration, and are advanced by Update once per frame.
#pragma once

#include <cstdint>
#include <string_view>

class GxSoundLoaderBase;
class GxWavData;

enum GxSoundFadeMode { kGxSoundFadeNone = 0, kGxSoundFadeIn = 1, kGxSoundFadeOut = 2 };

// The silent end of every fade.
inline constexpr int32_t kGxSoundFadeFloor = -3200;

class GxSoundPlayerBase {
public:
    GxSoundPlayerBase();
    GxSoundPlayerBase(const GxSoundPlayerBase&) = delete;
    GxSoundPlayerBase& operator=(const GxSoundPlayerBase&) = delete;
    virtual ~GxSoundPlayerBase() = default;

    // The number of players created so far, this one included.
    virtual uint32_t GetSerial() const { return m_Serial; }
    virtual void Stop() {}
    virtual void FadeOut(uint32_t ms);
    virtual void SetVolume(int32_t volume);
    virtual void SetPan(int32_t pan) {}
    virtual int32_t GetVolume() { return 0; }
    virtual int32_t GetPan() { return 0; }
    // Milliseconds since a running fade's planned end, else 0.
    virtual uint32_t GetFadeOverrun() const;
    virtual int32_t GetTargetVolume() const { return m_FadeTargetVolume; }
    virtual int GetLoopInfo() { return 0; }
    virtual bool IsPlaying() { return false; }
    virtual int GetFadeMode() const;
    virtual uint32_t GetPlayStartTime() const { return m_PlayStartTime; }
    virtual uint32_t GetLengthMs() const { return m_LengthMs; }
    virtual void FinishFade();
    // False once the sound has stopped.
    virtual bool Update();

protected:
    // Applies the volume to the buffer itself, bypassing the fade state.
    virtual void SetBufferVolume(int32_t volume) {}
    struct StartPlan {
        uint32_t startFrame = 0;
        uint32_t loopFrame = 0;
        int32_t volume = 0;
    };
    // Positions and fade-in of a sound about to start: false (with
    // `message` naming `path`) when the start lies at or beyond its end.
    bool PlanStart(const GxSoundLoaderBase& loader, std::u16string_view path, std::u16string_view message,
                   uint32_t startMs, uint32_t fadeInMs, int32_t volume, uint32_t loopMs, StartPlan& plan);
    void MarkStarted(uint32_t startMs, uint32_t loopMs);

    uint32_t m_FadeStartTime = 0;
    int32_t m_FadeTargetVolume = 0;
    int32_t m_FadeStartVolume = 0;
    uint32_t m_FadeDuration = 0;
    uint32_t m_PlayStartTime = 0;
    uint32_t m_StartMs = 0;
    uint32_t m_LoopMs = 0;
    uint32_t m_LengthMs = 0;
    uint32_t m_LengthFrames = 0;
    int m_FadeMode = kGxSoundFadeNone;

private:
    uint32_t m_Serial = 0;
};

uint32_t GxSoundMsToFrames(uint32_t ms, uint32_t samplesPerSec);
