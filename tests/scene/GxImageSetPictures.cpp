// Distinct, partly transparent pictures for the image-set builder tests.
#include "GxImageSetPictures.h"

// Fills a width by height picture with one ARGB word per pixel. Alpha is 0 within margin pixels of
// any edge and 0xFF inside. Red comes from x and seed, green from y, and blue from seed and x
// times y, each taken mod 256.
GxImage GxTestPicture(uint32_t width, uint32_t height, uint32_t margin, uint32_t seed)
{
    GxImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const bool rim = x < margin || y < margin || x >= width - margin || y >= height - margin;
            const uint32_t alpha = rim ? 0 : 0xFF;
            const uint32_t red = (x * 7 + seed * 40) % 256;
            const uint32_t green = (y * 11) % 256;
            const uint32_t blue = (seed * 31 + x * y) % 256;
            picture.At(x, y) = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    return picture;
}
