// Scene capture into the global render texture, and large pictures drawn
// from tiles.
#include "GxGfxTestSupport.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGlobalRenderTargets.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureFlex.h"

class GxCaptureTest : public GxGraphicsTest {
protected:
    void SetUp() override
    {
        GxGraphicsTest::SetUp();
        // The render targets must exist before any capture.
        ASSERT_TRUE(Targets().Create());
    }

    GxGlobalRenderTargets& Targets() { return m_Graphics.GetGlobalRenderTargets(); }

    void Rect(const GxRect& r, GxColor color)
    {
        const GxColor c[5] = {color, color, color, color, color};
        const GxColor none[5] = {};
        // Five copies of one colour with no second colour, drawn in mode 1.
        DrawRect(r, c, none, 1);
    }

    // Captures a scene of two halves: left red, right blue.
    void CaptureHalves()
    {
        ASSERT_TRUE(Targets().BeginCapture());
        // IsCapturing is true only between BeginCapture and EndCapture.
        EXPECT_TRUE(GxGraphics::IsCapturing());
        Rect({0, 0, kWidth / 2, kHeight}, Argb(255, 255, 0, 0));
        Rect({kWidth / 2, 0, kWidth, kHeight}, Argb(255, 0, 0, 255));
        ASSERT_TRUE(Targets().EndCapture());
        EXPECT_FALSE(GxGraphics::IsCapturing());
    }
};

TEST_F(GxCaptureTest, CaptureLandsInTheRenderTextureNotOnScreen)
{
    GxTexture* capture = Targets().GetRenderTexture(0);
    EXPECT_EQ(capture->GetName(), u"globalrendertexture0");
    EXPECT_EQ(capture->GetWidth(), 64);
    ClearTo(Argb(255, 0, 255, 0));
    CaptureHalves();
    // The screen keeps its clear colour, because the drawing went only to the texture.
    EXPECT_EQ(ReadPixel(5, 5), Argb(255, 0, 255, 0));
    EXPECT_EQ(capture->GetPixel(5, 5), Argb(255, 255, 0, 0));
    EXPECT_EQ(capture->GetPixel(kWidth - 1, kHeight - 1), Argb(255, 0, 0, 255));
    // Drawn back it is the right way up.
    GxSpriteTransform at;
    DrawSprite(capture, at, {0, 0, kWidth, kHeight}, 0, 0, 0xFFFFFFFF, 0, 1);
    // Red at bottom left and blue at top right mean the capture is not flipped.
    EXPECT_EQ(ReadPixel(1, kHeight - 1), Argb(255, 255, 0, 0));
    EXPECT_EQ(ReadPixel(kWidth - 1, 0), Argb(255, 0, 0, 255));
}

TEST_F(GxCaptureTest, FlexTextureTilesLargePictures)
{
    std::vector<uint32_t> pixels(300 * 140);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 300; ++x) pixels[static_cast<size_t>(y * 300 + x)] = Argb(255, x / 2, y, 7);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(pixels.data(), 300, 140, png));
    WriteFile("wide.png", std::string(png.begin(), png.end()));
    GxTextureFlex flex;
    ASSERT_TRUE(flex.CreateFromFile(u"wide.png", kGxFmtA8R8G8B8, 0));
    // With 128-pixel tiles, a width of 300 needs 3 columns and a height of 140 needs 2 rows: six
    // tiles of 128 × 128 at 4 bytes each.
    EXPECT_EQ(flex.GetColumns(), 3);
    EXPECT_EQ(flex.GetRows(), 2);
    EXPECT_EQ(flex.GetMemorySize(), 128u * 128u * 6u * 4u);
    // Tile (2, 1) starts at image pixel (256, 128), so red is 256 / 2 = 128 and green is 128.
    EXPECT_EQ(flex.GetTile(2, 1)->GetPixel(0, 0), Argb(255, 128, 128, 7));
    // Drawn at (-200, -100) the tile edges meet without seams.
    ClearTo(Argb(255, 0, 0, 0));
    GxSpriteTransform at;
    at.x = -200;
    at.y = -100;
    DrawFlexSprite(&flex, at, 0xFFFFFFFF, 0, 1);
    // Screen (55, 27) is image (255, 127), the last pixel of the first tile, and (56, 28) is image
    // (256, 128), the first pixel of the next tile in both directions.
    EXPECT_EQ(ReadPixel(55, 27), Argb(255, 127, 127, 7));
    EXPECT_EQ(ReadPixel(56, 28), Argb(255, 128, 128, 7));
    // Screen (0, 0) is image (200, 100), giving red 100 and green 100.
    EXPECT_EQ(ReadPixel(0, 0), Argb(255, 100, 100, 7));
}
