/*
 * Builds GxSoundFormat values in two ways: by reading the 16-byte little-endian "fmt " layout
 * field by field, or by deriving the block align and byte rate of PCM from its channels, rate and
 * bits.
 */
#include "sound/GxSoundFormat.h"

#include "base/GxByteOrder.h"

GxSoundFormat GxSoundFormatFromBytes(const uint8_t* bytes)
{
    GxSoundFormat format;
    format.formatTag = GxReadLE16(bytes);
    format.channels = GxReadLE16(bytes + 2);
    format.samplesPerSec = GxReadLE32(bytes + 4);
    format.avgBytesPerSec = GxReadLE32(bytes + 8);
    format.blockAlign = GxReadLE16(bytes + 12);
    format.bitsPerSample = GxReadLE16(bytes + 14);
    return format;
}

GxSoundFormat GxSoundFormatPcm(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample)
{
    GxSoundFormat format;
    format.formatTag = kGxWaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = samplesPerSec;
    // Example: 2 channels of 16-bit at 44100 Hz give a block align of 4 and 176400 bytes per
    // second.
    format.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    format.avgBytesPerSec = format.blockAlign * samplesPerSec;
    format.bitsPerSample = bitsPerSample;
    return format;
}
