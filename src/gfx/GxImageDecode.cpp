// Dispatch by content to the picture readers. stb_image comes compiled in the
// system's stb library, so its implementation is not defined here.
#include "gfx/GxImageDecode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <string_view>

#include "gfx/GxDdsCodec.h"
#include "gfx/GxPngCodec.h"

namespace {

constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t ReadBigEndian32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool StartsWith(const uint8_t* bytes, size_t size, std::string_view prefix)
{
    return size >= prefix.size() && std::memcmp(bytes, prefix.data(), prefix.size()) == 0;
}

// The most pixels one byte of a well-formed file can describe: every 8 x 8
// block of a JPEG takes at least a bit, a BMP pixel at least a bit, a TGA run
// of up to 128 pixels at least two bytes. stb_image reads data that is not
// there as zeros, so a short file claiming a huge picture would otherwise
// take the whole picture's memory. Of stb_image's other formats (GIF, PSD,
// PIC, PNM, HDR) none is a picture the engine looks for, and GIF and PIC
// describe a canvas their data does not bound: they are refused.
uint64_t MostPixelsPerByte(const uint8_t* bytes, size_t size)
{
    if (StartsWith(bytes, size, "\xFF\xD8")) return 512;
    if (StartsWith(bytes, size, "BM")) return 8;
    for (std::string_view other : {"GIF8", "8BPS", "\x53\x80\xF6\x34", "P5", "P6", "#?"})
        if (StartsWith(bytes, size, other)) return 0;
    return 64;
}

bool DecodeWithStb(const uint8_t* bytes, size_t size, GxImage& image)
{
    if (size > static_cast<size_t>(INT_MAX)) return false;
    int width = 0, height = 0, components = 0;
    const int length = static_cast<int>(size);
    if (!stbi_info_from_memory(bytes, length, &width, &height, &components)) return false;
    if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kGxMaxImageSide ||
        static_cast<uint32_t>(height) > kGxMaxImageSide)
        return false;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > MostPixelsPerByte(bytes, size) * size)
        return false;
    stbi_uc* rgba = stbi_load_from_memory(bytes, length, &width, &height, &components, 4);
    if (!rgba) return false;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        image.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                          static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace

bool IsPngSignature(const uint8_t* bytes, size_t size)
{
    return bytes && size >= sizeof(kPngSignature) && std::memcmp(bytes, kPngSignature, sizeof(kPngSignature)) == 0;
}

bool IsDdsMagic(const uint8_t* bytes, size_t size)
{
    return bytes && size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0;
}

bool DecodeImage(const uint8_t* bytes, size_t size, GxImage& image)
{
    image = GxImage();
    if (!bytes || size == 0) return false;
    if (IsPngSignature(bytes, size)) return DecodePng(bytes, size, image);
    if (IsDdsMagic(bytes, size)) return DecodeDds(bytes, size, image);
    return DecodeWithStb(bytes, size, image);
}

bool PeekImageSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    width = height = depth = 0;
    if (!bytes || size == 0) return false;
    if (IsPngSignature(bytes, size)) {
        if (size < 24) return false;
        width = ReadBigEndian32(bytes + 16);
        height = ReadBigEndian32(bytes + 20);
        return true;
    }
    if (IsDdsMagic(bytes, size)) return ReadDdsSize(bytes, size, width, height, depth);
    if (size > static_cast<size_t>(INT_MAX)) return false;
    int w = 0, h = 0, components = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &components)) return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    depth = 1;
    return true;
}
