// Feeds arbitrary bytes to the DDS header reader and decoder.
#include <cstddef>
#include <cstdint>

#include "gfx/GxDdsCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GxDdsHeader header;
    ReadDdsHeader(data, size, header);
    GxImage image;
    if (DecodeDds(data, size, image) && image.pixels.size() != static_cast<size_t>(image.width) * image.height) __builtin_trap();
    return 0;
}
