// One secondary buffer of the engine's own mixer, with the semantics the
// players were written against: a ring of PCM bytes in the sound's own
// format and rate, a play cursor the mixer advances, play once or looping,
// stop, status, volume as attenuation in 1/100 dB (0 .. -9600), pan in the
// same unit (negative quietens the right side), and position notifications
// that fire as the play cursor passes given byte offsets.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/GxPlatformResampler.h"
#include "sound/GxSoundFormat.h"
#include "sound/GxSoundMixerSource.h"

class GxSoundMixer;
class GxSoundSignal;

class GxSoundDeviceBuffer : public GxSoundMixerSource {
public:
    // Null when the format cannot be played (not 8/16-bit mono/stereo PCM,
    // inconsistent block align, rate outside 100..200000 Hz) or size is 0.
    static std::unique_ptr<GxSoundDeviceBuffer> Create(GxSoundMixer& mixer, const GxSoundFormat& format, uint32_t size);
    ~GxSoundDeviceBuffer() override;
    GxSoundDeviceBuffer(const GxSoundDeviceBuffer&) = delete;
    GxSoundDeviceBuffer& operator=(const GxSoundDeviceBuffer&) = delete;

    // Copies bytes into the ring at `offset`, wrapping at its end.
    void Write(uint32_t offset, const uint8_t* bytes, uint32_t count);
    void Play(bool looping);
    void Stop();
    bool IsPlaying() const;
    bool IsLooping() const;
    void SetCurrentPosition(uint32_t offset);
    uint32_t GetCurrentPosition() const;
    void SetVolume(int32_t attenuation);
    int32_t GetVolume() const;
    void SetPan(int32_t pan);
    int32_t GetPan() const;
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Data.size()); }
    const GxSoundFormat& GetFormat() const { return m_Format; }
    void SetNotifications(std::vector<uint32_t> offsets, GxSoundSignal* signal);

    // Mixer side: adds `frames` output frames (stereo at the mixer's rate)
    // of this buffer into `accumulator`.
    void MixInto(float* accumulator, uint32_t frames) override;

private:
    GxSoundDeviceBuffer(GxSoundMixer& mixer, const GxSoundFormat& format, uint32_t size);
    // Decodes and resamples until `frames` output frames are staged or the
    // data ends.
    void Stage(uint32_t frames);
    void ConvertToStereo(uint32_t offset, uint32_t frames, float* out) const;
    void Advance(uint32_t bytes);

    GxSoundMixer& m_Mixer;
    GxSoundFormat m_Format;
    std::vector<uint8_t> m_Data;
    mutable std::mutex m_Lock;
    uint32_t m_Cursor = 0;
    bool m_Playing = false;
    bool m_Looping = false;
    bool m_SourceDone = false;
    int32_t m_Volume = 0;
    int32_t m_Pan = 0;
    std::vector<uint32_t> m_Notifications;
    GxSoundSignal* m_Signal = nullptr;
    bool m_Resample = false;
    GxPlatformResampler m_Resampler;
    std::vector<float> m_Staged;
    size_t m_StagedStart = 0;
    std::vector<float> m_Source;
};

// DirectSound's attenuation curve: 10^(attenuation / 2000).
float GxSoundAttenuationToGain(int32_t attenuation);
