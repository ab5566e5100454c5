/*
 * Helpers shared by the loaders: bounding a claimed frame count, and converting frames to
 * milliseconds, which GetLengthMs uses.
 */
#include "sound/GxSoundLoaderBase.h"

#include <algorithm>

namespace {

constexpr uint64_t kMaxFramesPerSourceByte = 64;

}  // namespace

uint32_t GxSoundBoundFrames(uint64_t claimed, uint64_t sourceBytes, uint32_t frameBytes)
{
    // Example: 10,000,000 claimed frames from 100,000 bytes are cut to 6,400,000; 4-byte frames
    // cap the count at 1,073,741,823.
    const uint64_t byBytes = sourceBytes * kMaxFramesPerSourceByte;
    const uint64_t byMemory = frameBytes == 0 ? 0 : UINT32_MAX / frameBytes;
    return static_cast<uint32_t>(std::min({claimed, byBytes, byMemory}));
}

uint32_t GxSoundFramesToMs(uint64_t frames, uint32_t samplesPerSec)
{
    return samplesPerSec == 0 ? 0 : static_cast<uint32_t>(frames * 1000 / samplesPerSec);
}

uint32_t GxSoundLoaderBase::GetLengthMs() const
{
    return GxSoundFramesToMs(GetLength(), GetFormat().samplesPerSec);
}
