// A sound whose samples arrive from a decoder rather than a loader: the
// producer pushes float stereo frames at the mixer's rate and the mixer
// plays them in order. The frames played so far are the clock a movie's
// pictures follow, so a stream that runs dry stops counting instead of
// inventing silence.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "sound/GxSoundMixerSource.h"

class GxSoundMixer;

class GxSoundPushStream : public GxSoundMixerSource {
public:
    // Plays into `mixer` from construction on; the mixer must outlive it.
    explicit GxSoundPushStream(GxSoundMixer& mixer);
    ~GxSoundPushStream() override;
    GxSoundPushStream(const GxSoundPushStream&) = delete;
    GxSoundPushStream& operator=(const GxSoundPushStream&) = delete;

    void Push(const float* samples, uint32_t frames);
    // Forgets the queued frames and restarts the count of played ones.
    void Clear();
    // Attenuation in 1/100 dB, -10000 (silent) .. 0.
    void SetVolume(int32_t attenuation);
    int32_t GetVolume() const;
    uint64_t GetPlayedFrames() const;
    uint32_t GetQueuedFrames() const;

    void MixInto(float* accumulator, uint32_t frames) override;

private:
    GxSoundMixer& m_Mixer;
    mutable std::mutex m_Lock;
    std::deque<float> m_Queue;
    uint64_t m_Played = 0;
    int32_t m_Volume = 0;
};
