// Feeds arbitrary bytes to the picture decoder that dispatches by content
// (PNG, DDS, and the stb_image formats).
#include <cstddef>
#include <cstdint>

#include "gfx/GxImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GxImage image;
    if (DecodeImage(data, size, image) && image.pixels.size() != static_cast<size_t>(image.width) * image.height) __builtin_trap();
    return 0;
}
