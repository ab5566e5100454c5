// Feeds arbitrary bytes to the PNG decoder and the header peek.
#include <cstddef>
#include <cstdint>

#include "gfx/GxImageDecode.h"
#include "gfx/GxPngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t width = 0, height = 0, depth = 0;
    PeekImageSize(data, size, width, height, depth);
    GxImage image;
    if (DecodePng(data, size, image) && image.pixels.size() != static_cast<size_t>(image.width) * image.height) __builtin_trap();
    return 0;
}
