/*
 * Sums all registered sources under one lock, in chunks of at most 512 frames, then clamps and
 * rounds each float to 16 bits. Since Remove takes the same lock, a removed source is never
 * touched after Remove returns.
 */
#include "sound/GxSoundMixer.h"

#include <algorithm>
#include <cmath>

#include "sound/GxSoundMixerSource.h"

void GxSoundMixer::Mix(int16_t* out, uint32_t frames)
{
    std::lock_guard lock(m_Lock);
    m_Accumulator.resize(kChunkFrames * 2);
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(kChunkFrames, frames - done);
        std::fill(m_Accumulator.begin(), m_Accumulator.begin() + n * 2, 0.0f);
        for (GxSoundMixerSource* source : m_Sources) {
            source->MixInto(m_Accumulator.data(), n);
        }
        int16_t* target = out + static_cast<size_t>(done) * 2;
        for (uint32_t i = 0; i < n * 2; ++i) {
            // A sample of 1.0 scales to 32768 and is clamped to 32767.
            const float v = std::clamp(m_Accumulator[i] * 32768.0f, -32768.0f, 32767.0f);
            target[i] = static_cast<int16_t>(std::lrint(v));
        }
        done += n;
    }
    m_MixedFrames += frames;
}

void GxSoundMixer::Add(GxSoundMixerSource* source)
{
    std::lock_guard lock(m_Lock);
    m_Sources.push_back(source);
}

void GxSoundMixer::Remove(GxSoundMixerSource* source)
{
    std::lock_guard lock(m_Lock);
    std::erase(m_Sources, source);
}
