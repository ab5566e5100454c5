// Sample-rate conversion of interleaved float stereo for the sound mixer,
// on libswresample (SDL's audio stream drops frames at a flush and drifts
// on non-integer ratios).
#pragma once

#include <cstdint>

#include "base/GxObjectNotCopyable.h"

struct SwrContext;

class GxPlatformResampler : GxObjectNotCopyable {
public:
    ~GxPlatformResampler() { Close(); }

    bool Open(uint32_t inRate, uint32_t outRate);
    void Close();
    // Upper bound of the frames Convert can produce from `inFrames` more.
    int GetOutCapacity(int inFrames) const;
    // Converts `inFrames` frames (null and 0 drain the delay line); returns
    // the frames written to `out`, at most `outCapacity`.
    int Convert(const float* in, int inFrames, float* out, int outCapacity);
    // Drops buffered input, as after a seek.
    void Reset();

private:
    SwrContext* m_Context = nullptr;
    uint32_t m_InRate = 0;
    uint32_t m_OutRate = 0;
};
