// Anything the mixer sums: a device buffer of the players, or a stream that
// another subsystem pushes decoded sound into (a movie's sound).
#pragma once

#include <cstdint>

class GxSoundMixerSource {
public:
    virtual ~GxSoundMixerSource() = default;
    // Mixer side, on the device's thread: adds `frames` stereo frames at the
    // mixer's rate into `accumulator`.
    virtual void MixInto(float* accumulator, uint32_t frames) = 0;
};
