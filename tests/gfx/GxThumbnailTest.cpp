// The thumbnail of a saved game: block averages of the screen and its PNG.
#include <gtest/gtest.h>

#include "gfx/GxImage.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxThumbnail.h"

namespace {

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// 17 x 9: two whole blocks side by side, and a column and a row of bright
// pixels beyond them that no block may take in.
GxImage TwoBlockScreen()
{
    GxImage screen;
    screen.width = 17;
    screen.height = 9;
    screen.pixels.assign(17 * 9, Argb(255, 255, 255, 255));
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            screen.At(x, y) = x < 8 ? Argb(0, 0, 0, 0) : Argb(7, 100, 101, 102);
        }
    }
    // Left block: one blue pixel of 255 averages to 3.98, one red pixel of
    // 63 to 0.98, and a green sum of 127 to 1.98: all truncated.
    screen.At(0, 0) = Argb(0, 0, 0, 255);
    screen.At(1, 0) = Argb(0, 63, 0, 0);
    screen.At(2, 0) = Argb(0, 0, 64, 0);
    screen.At(3, 0) = Argb(0, 0, 63, 0);
    // Right block: one red value lower by 1 makes 99.98, truncated to 99.
    screen.At(15, 7) = Argb(7, 99, 101, 102);
    return screen;
}

}  // namespace

TEST(GxThumbnail, EachBlockIsItsTruncatedAverageWithFullAlpha)
{
    const GxImage thumbnail = GxAverageThumbnail(TwoBlockScreen());
    ASSERT_EQ(thumbnail.width, 2u);
    ASSERT_EQ(thumbnail.height, 1u);
    EXPECT_EQ(thumbnail.At(0, 0), Argb(255, 0, 1, 3));
    EXPECT_EQ(thumbnail.At(1, 0), Argb(255, 99, 101, 102));
}

TEST(GxThumbnail, ThePngIsEightBitRgbaAndDecodesToTheSamePixels)
{
    GxImage thumbnail;
    thumbnail.width = 3;
    thumbnail.height = 2;
    thumbnail.pixels = {Argb(255, 1, 2, 3),       Argb(255, 200, 100, 50), Argb(255, 0, 0, 255),
                        Argb(255, 255, 0, 0), Argb(255, 9, 8, 7),       Argb(255, 128, 128, 128)};
    std::vector<uint8_t> png;
    ASSERT_TRUE(GxEncodeThumbnailPng(thumbnail, png));
    // IHDR: bit depth 8, colour type 6 (RGBA), interlace 0.
    ASSERT_GT(png.size(), 29u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 6);
    EXPECT_EQ(png[28], 0);
    GxImage decoded;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), decoded));
    EXPECT_EQ(decoded.width, 3u);
    EXPECT_EQ(decoded.height, 2u);
    EXPECT_EQ(decoded.pixels, thumbnail.pixels);
}
