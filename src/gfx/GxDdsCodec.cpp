// DDS reading. Supported: DXT1, DXT3, DXT5 and uncompressed 32-, 24- and
// 16-bit RGB layouts (8888, 888, 4444, 1555, 565). Every size in the header
// is checked against the bytes that are really there.
#include "gfx/GxDdsCodec.h"

#include <cstring>

#include "gfx/GxDxt.h"
#include "gfx/GxGraphicsTypes.h"

namespace {

// Pixel-format flag bits of the DDS standard: a FourCC is present, the RGB masks are valid, the
// alpha mask is valid.
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kPixelAlpha = 0x1;

// Little-endian, as DDS stores its fields; p must have four readable bytes.
uint32_t Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

struct MaskLayout {
    uint32_t bits, r, g, b, a, format;
};

// The exact mask sets the decoder accepts. Entries with alpha 0 also match files that have no
// alpha flag, because FormatOf reads the alpha mask only when that flag is set.
constexpr MaskLayout kLayouts[] = {
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kGxFmtA8R8G8B8},
    {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, kGxFmtX8R8G8B8},
    {24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kGxFmtR8G8B8},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000, kGxFmtA4R4G4B4},
    {16, 0x0F00, 0x00F0, 0x000F, 0, kGxFmtX4R4G4B4},
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000, kGxFmtA1R5G5B5},
    {16, 0x7C00, 0x03E0, 0x001F, 0, kGxFmtX1R5G5B5},
    {16, 0xF800, 0x07E0, 0x001F, 0, kGxFmtR5G6B5},
};

// Scales the masked field to 0..255.
uint32_t Channel(uint32_t value, uint32_t mask, uint32_t missing)
{
    // A channel the layout lacks gets `missing`: 255 for alpha (opaque) and 0 for colour.
    if (!mask) return missing;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint32_t max = mask >> shift;
    // Example: the green mask 0x07E0 gives shift 5 and max 63, so a field of 32 becomes 32 * 255 /
    // 63 = 129.
    return ((value & mask) >> shift) * 255 / max;
}

uint32_t FormatOf(const uint8_t* pixelFormat, const MaskLayout** layout)
{
    const uint32_t flags = Read32(pixelFormat + 4);
    if (flags & kPixelFourCC) {
        const uint32_t fourCC = Read32(pixelFormat + 8);
        // The engine's DXT format numbers are the FourCC codes themselves, so a supported code is
        // returned unchanged and any other code gives 0.
        return fourCC == kGxFmtDXT1 || fourCC == kGxFmtDXT3 || fourCC == kGxFmtDXT5 ? fourCC : 0;
    }
    if (!(flags & kPixelRgb)) return 0;
    const uint32_t bits = Read32(pixelFormat + 12);
    const uint32_t r = Read32(pixelFormat + 16), g = Read32(pixelFormat + 20), b = Read32(pixelFormat + 24);
    const uint32_t a = (flags & kPixelAlpha) ? Read32(pixelFormat + 28) : 0;
    // The bit count and all four masks must match one layout; any other RGB layout is unsupported
    // and gives 0.
    for (const MaskLayout& candidate : kLayouts) {
        if (candidate.bits == bits && candidate.r == r && candidate.g == g && candidate.b == b && candidate.a == a) {
            *layout = &candidate;
            return candidate.format;
        }
    }
    return 0;
}

}  // namespace

bool ReadDdsSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    // The full 128-byte header is required, so every later read at a fixed offset stays in bounds.
    if (!bytes || size < kGxDdsHeaderBytes || std::memcmp(bytes, "DDS ", 4) != 0) return false;
    // In the DDS header the height comes before the width.
    height = Read32(bytes + 12);
    width = Read32(bytes + 16);
    depth = Read32(bytes + 24);
    return true;
}

bool ReadDdsHeader(const uint8_t* bytes, size_t size, GxDdsHeader& header)
{
    header = GxDdsHeader();
    if (!ReadDdsSize(bytes, size, header.width, header.height, header.depth)) return false;
    if (header.width == 0 || header.height == 0 || header.width > kGxMaxImageSide || header.height > kGxMaxImageSide)
        return false;
    const MaskLayout* layout = nullptr;
    // Offset 76 is the pixel-format block (the magic plus 72 header bytes); layout stays null for
    // DXT formats.
    header.format = FormatOf(bytes + 76, &layout);
    if (!header.format) return false;
    header.dataOffset = kGxDdsHeaderBytes;
    // Example: a 256 x 256 A8R8G8B8 file needs 256 * 256 * 4 = 262144 bytes after the header.
    header.topLevelBytes = layout ? static_cast<size_t>(header.width) * header.height * (layout->bits / 8)
                                  : GxDxtLevelBytes(header.format, header.width, header.height);
    // size is at least 128 here, so the subtraction cannot wrap.
    return header.topLevelBytes <= size - header.dataOffset;
}

bool DecodeDds(const uint8_t* bytes, size_t size, GxImage& image)
{
    image = GxImage();
    GxDdsHeader header;
    if (!ReadDdsHeader(bytes, size, header)) return false;
    const uint8_t* data = bytes + header.dataOffset;
    if (header.format == kGxFmtDXT1 || header.format == kGxFmtDXT3 || header.format == kGxFmtDXT5) {
        GxDxtDecode(header.format, data, header.width, header.height, image);
        return true;
    }
    const MaskLayout* layout = nullptr;
    // The header keeps no layout, so the mask search runs again. It finds one, because
    // ReadDdsHeader accepts a non-DXT format only through a layout match.
    FormatOf(bytes + 76, &layout);
    const uint32_t bytesPerPixel = layout->bits / 8;
    image.width = header.width;
    image.height = header.height;
    image.pixels.resize(static_cast<size_t>(header.width) * header.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = data + i * bytesPerPixel;
        uint32_t value = 0;
        // Pixel bytes are put together little-endian; a 24-bit pixel takes three bytes.
        for (uint32_t k = 0; k < bytesPerPixel; ++k) value |= static_cast<uint32_t>(p[k]) << (8 * k);
        image.pixels[i] = Channel(value, layout->a, 255) << 24 | Channel(value, layout->r, 0) << 16 |
                          Channel(value, layout->g, 0) << 8 | Channel(value, layout->b, 0);
    }
    return true;
}
