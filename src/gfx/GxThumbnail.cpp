/*
 * Shrinks a screen capture to a thumbnail by averaging 8 x 8 blocks and encodes the result as a
 * PNG.
 */
#include "gfx/GxThumbnail.h"

#include "gfx/GxImage.h"
#include "gfx/GxPngCodec.h"

namespace {

constexpr int kThumbnailZlibMemoryLevel = 9;

uint32_t AverageBlock(const GxImage& screen, uint32_t left, uint32_t top)
{
    uint32_t sums[3] = {0, 0, 0};
    for (uint32_t y = top; y < top + kGxThumbnailScale; ++y) {
        for (uint32_t x = left; x < left + kGxThumbnailScale; ++x) {
            const uint32_t pixel = screen.At(x, y);
            // Each channel sum stays at most 64 x 255 = 16320, well inside 32 bits.
            sums[0] += pixel & 0xFF;
            sums[1] += (pixel >> 8) & 0xFF;
            sums[2] += (pixel >> 16) & 0xFF;
        }
    }
    constexpr uint32_t kBlockPixels = kGxThumbnailScale * kGxThumbnailScale;
    // Channels go back to their original places with alpha forced opaque; a block half 255 and
    // half 0 in red gives 8160 / 64 = 127.
    return 0xFF000000u | (sums[2] / kBlockPixels) << 16 | (sums[1] / kBlockPixels) << 8 | sums[0] / kBlockPixels;
}

}  // namespace

GxImage GxAverageThumbnail(const GxImage& screen)
{
    GxImage thumbnail;
    thumbnail.width = screen.width / kGxThumbnailScale;
    thumbnail.height = screen.height / kGxThumbnailScale;
    // Whole blocks only: a 1001-pixel-wide screen gives 125 columns and its last pixel is ignored.
    thumbnail.pixels.resize(static_cast<size_t>(thumbnail.width) * thumbnail.height);
    for (uint32_t y = 0; y < thumbnail.height; ++y) {
        for (uint32_t x = 0; x < thumbnail.width; ++x) {
            thumbnail.At(x, y) = AverageBlock(screen, x * kGxThumbnailScale, y * kGxThumbnailScale);
        }
    }
    return thumbnail;
}

bool GxEncodeThumbnailPng(const GxImage& thumbnail, std::vector<uint8_t>& png)
{
    return EncodePng(thumbnail.pixels.data(), thumbnail.width, thumbnail.height, png, kThumbnailZlibMemoryLevel);
}
