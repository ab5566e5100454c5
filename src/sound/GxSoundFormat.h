// The PCM format every loader delivers and every buffer plays: the 16-byte
// layout that also opens a WAV "fmt " chunk.
#pragma once

#include <cstdint>

struct GxSoundFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

inline constexpr uint16_t kGxWaveFormatPcm = 1;
inline constexpr uint32_t kGxSoundFormatBytes = 16;

// Reads the little-endian fields from at least 16 bytes.
GxSoundFormat GxSoundFormatFromBytes(const uint8_t* bytes);
GxSoundFormat GxSoundFormatPcm(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);
