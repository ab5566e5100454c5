/*
 * Pulls a sound system's stereo output deterministically: before each 1024-frame mixer pull, it
 * waits until every channel's fill thread is idle.
 */
#include "GxSoundTestMix.h"

#include <algorithm>
#include <thread>

#include "sound/GxSoundSystem.h"

namespace {

void WaitForFills(GxSoundSystem& sound)
{
    for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
        // Yields until each channel reports idle, one channel after another.
        while (!sound.GetChannel(channel)->IsFillIdle()) {
            std::this_thread::yield();
        }
    }
}

}  // namespace

std::vector<int16_t> GxTestMix(GxSoundSystem& sound, uint32_t frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    constexpr uint32_t kPull = 1024;
    // The last pull is shorter: 2500 frames pull 1024, 1024 and 452. The output is interleaved
    // stereo, hence the factor 2.
    for (uint32_t done = 0; done < frames; done += kPull) {
        WaitForFills(sound);
        sound.Mixer().Mix(out.data() + static_cast<size_t>(done) * 2, std::min(kPull, frames - done));
    }
    // No fill is still running when the caller moves on.
    WaitForFills(sound);
    return out;
}
