// Pixel-format arithmetic; see the header.
#include "gfx/GxPixelFormat.h"

#include "gfx/GxDxt.h"
#include "gfx/GxGraphicsTypes.h"

namespace {

// Little-endian: the first byte is the low half of the 16-bit pixel.
uint16_t Load16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Store16(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

// Spreads 5 bits over 8 by repeating the top bits in the low ones: 31 gives 255, 16 gives 132, 0
// gives 0.
uint32_t Widen5(uint32_t n)
{
    return n << 3 | n >> 2;
}

}  // namespace

// Only the five uncompressed texture formats have a size here. kGxFmtR8G8B8, kGxFmtR5G6B5, the
// depth formats and all others give 0, which GxIsTextureFormat and GxConvertToFormat treat as
// unsupported.
uint32_t GxBytesPerPixel(uint32_t format)
{
    switch (format) {
    case kGxFmtA8R8G8B8:
    case kGxFmtX8R8G8B8: return 4;
    case kGxFmtA4R4G4B4:
    case kGxFmtX4R4G4B4:
    case kGxFmtA1R5G5B5: return 2;
    default: return 0;
    }
}

bool GxIsCompressedFormat(uint32_t format)
{
    return format == kGxFmtDXT1 || format == kGxFmtDXT3 || format == kGxFmtDXT5;
}

bool GxIsTextureFormat(uint32_t format)
{
    return GxBytesPerPixel(format) != 0 || GxIsCompressedFormat(format);
}

bool GxHasAlpha(uint32_t format)
{
    // Returns true for every format except the two X ones, including the DXT formats and unknown
    // values.
    return format != kGxFmtX8R8G8B8 && format != kGxFmtX4R4G4B4;
}

uint32_t GxRowPitch(uint32_t format, uint32_t width)
{
    // A compressed row is a row of 4 x 4 blocks, rounded up: width 5 takes 2 blocks.
    if (GxIsCompressedFormat(format)) return (width + 3) / 4 * GxDxtBlockBytes(format);
    return width * GxBytesPerPixel(format);
}

size_t GxLevelBytes(uint32_t format, uint32_t width, uint32_t height)
{
    if (GxIsCompressedFormat(format)) return GxDxtLevelBytes(format, width, height);
    return static_cast<size_t>(width) * height * GxBytesPerPixel(format);
}

uint32_t GxReadPixelArgb(uint32_t format, const uint8_t* p)
{
    switch (format) {
    case kGxFmtA8R8G8B8:
        // The bytes are blue, green, red, alpha, which is the ARGB word in little-endian order.
        return static_cast<uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    case kGxFmtX8R8G8B8:
        return static_cast<uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 | 0xFF000000u;
    case kGxFmtA4R4G4B4:
    case kGxFmtX4R4G4B4: {
        const uint32_t v = Load16(p);
        // Four-bit channels widen by multiplying by 17, so 0xF becomes 255 and 0x8 becomes 136;
        // the X format always reads as opaque.
        const uint32_t a = format == kGxFmtA4R4G4B4 ? (v >> 12 & 0xF) * 17 : 255;
        return a << 24 | (v >> 8 & 0xF) * 17 << 16 | (v >> 4 & 0xF) * 17 << 8 | (v & 0xF) * 17;
    }
    case kGxFmtA1R5G5B5: {
        const uint32_t v = Load16(p);
        return ((v & 0x8000) ? 0xFF000000u : 0) | Widen5(v >> 10 & 31) << 16 | Widen5(v >> 5 & 31) << 8 | Widen5(v & 31);
    }
    default: return 0;
    }
}

void GxWritePixelArgb(uint32_t format, uint8_t* p, uint32_t c)
{
    switch (format) {
    case kGxFmtA8R8G8B8:
    case kGxFmtX8R8G8B8:
        p[0] = static_cast<uint8_t>(c);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c >> 16);
        p[3] = static_cast<uint8_t>(c >> 24);
        break;
    case kGxFmtA4R4G4B4:
    case kGxFmtX4R4G4B4:
        // Keeps the top 4 bits of each channel. The X format still stores the alpha nibble, which
        // reading ignores.
        Store16(p, (c >> 28 & 0xF) << 12 | (c >> 20 & 0xF) << 8 | (c >> 12 & 0xF) << 4 | (c >> 4 & 0xF));
        break;
    case kGxFmtA1R5G5B5:
        // Alpha keeps only its top bit, so any alpha from 128 up becomes opaque and anything below
        // 128 becomes transparent.
        Store16(p, ((c >> 31) << 15) | (c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31));
        break;
    default:
        break;
    }
}
