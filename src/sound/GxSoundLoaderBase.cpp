#include "sound/GxSoundLoaderBase.h"

uint32_t GxSoundFramesToMs(uint64_t frames, uint32_t samplesPerSec)
{
    return samplesPerSec == 0 ? 0 : static_cast<uint32_t>(frames * 1000 / samplesPerSec);
}

uint32_t GxSoundLoaderBase::GetLengthMs() const
{
    return GxSoundFramesToMs(GetLength(), GetFormat().samplesPerSec);
}
