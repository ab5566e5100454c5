#include "sound/GxSoundFormat.h"

namespace {

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

GxSoundFormat GxSoundFormatFromBytes(const uint8_t* bytes)
{
    GxSoundFormat format;
    format.formatTag = ReadU16(bytes);
    format.channels = ReadU16(bytes + 2);
    format.samplesPerSec = ReadU32(bytes + 4);
    format.avgBytesPerSec = ReadU32(bytes + 8);
    format.blockAlign = ReadU16(bytes + 12);
    format.bitsPerSample = ReadU16(bytes + 14);
    return format;
}

GxSoundFormat GxSoundFormatPcm(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample)
{
    GxSoundFormat format;
    format.formatTag = kGxWaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = samplesPerSec;
    format.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    format.avgBytesPerSec = format.blockAlign * samplesPerSec;
    format.bitsPerSample = bitsPerSample;
    return format;
}
