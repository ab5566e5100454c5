// The sound system's mixer: every live source (device buffers, pushed
// streams), summed into 44.1 kHz
// 16-bit stereo. The audio device pulls from it on its own thread; without a
// device a clock-driven pump pulls and discards, and tests pull directly.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class GxSoundMixerSource;

class GxSoundMixer {
public:
    static constexpr uint32_t kRate = 44100;

    // Mixes `frames` stereo frames into `out`.
    void Mix(int16_t* out, uint32_t frames);
    uint64_t GetMixedFrames() const { return m_MixedFrames.load(); }

    void Add(GxSoundMixerSource* source);
    void Remove(GxSoundMixerSource* source);

private:
    static constexpr uint32_t kChunkFrames = 512;

    std::mutex m_Lock;
    std::vector<GxSoundMixerSource*> m_Sources;
    std::vector<float> m_Accumulator;
    std::atomic<uint64_t> m_MixedFrames{0};
};
