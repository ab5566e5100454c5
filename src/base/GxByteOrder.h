// Little-endian field access for the file formats written by the Windows
// tools (packs, WAV chunks, bitmap fonts): byte by byte, so alignment and the
// host's byte order never matter.
#pragma once

#include <cstdint>

inline uint16_t GxReadLE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GxReadLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t GxReadLE64(const uint8_t* p)
{
    return static_cast<uint64_t>(GxReadLE32(p)) | (static_cast<uint64_t>(GxReadLE32(p + 4)) << 32);
}

inline void GxWriteLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

inline void GxWriteLE64(uint8_t* p, uint64_t v)
{
    GxWriteLE32(p, static_cast<uint32_t>(v));
    GxWriteLE32(p + 4, static_cast<uint32_t>(v >> 32));
}
