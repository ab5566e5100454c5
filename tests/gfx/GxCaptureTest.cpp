// Scene capture into the global render texture, and the rule transition
// composed from the captured picture.
#include "GxGfxTestSupport.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGlobalRenderTargets.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxRuleTransition.h"
#include "gfx/GxSurface.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureFlex.h"

class GxCaptureTest : public GxGraphicsTest {
protected:
    void SetUp() override
    {
        GxGraphicsTest::SetUp();
        ASSERT_TRUE(Targets().Create());
    }

    GxGlobalRenderTargets& Targets() { return m_Graphics.GetGlobalRenderTargets(); }

    void Rect(const GxRect& r, GxColor color)
    {
        const GxColor c[5] = {color, color, color, color, color};
        const GxColor none[5] = {};
        DrawRect(r, c, none, 1);
    }

    // Captures a scene of two halves: left red, right blue.
    void CaptureHalves()
    {
        ASSERT_TRUE(Targets().BeginCapture());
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
    EXPECT_EQ(Targets().GetThumbnailBuffer().size(), static_cast<size_t>(8 * 6 * 4));
    ClearTo(Argb(255, 0, 255, 0));
    CaptureHalves();
    EXPECT_EQ(ReadPixel(5, 5), Argb(255, 0, 255, 0));
    EXPECT_EQ(capture->GetPixel(5, 5), Argb(255, 255, 0, 0));
    EXPECT_EQ(capture->GetPixel(kWidth - 1, kHeight - 1), Argb(255, 0, 0, 255));
    // Drawn back it is the right way up.
    GxSpriteTransform at;
    DrawSprite(capture, at, {0, 0, kWidth, kHeight}, 0, 0, 0xFFFFFFFF, 0, 1);
    EXPECT_EQ(ReadPixel(1, kHeight - 1), Argb(255, 255, 0, 0));
    EXPECT_EQ(ReadPixel(kWidth - 1, 0), Argb(255, 0, 0, 255));
}

TEST_F(GxCaptureTest, RuleTransitionAlphaFollowsRuleAndProgress)
{
    // Rule red rises left to right: column x has red x * 4 (0 .. 252).
    std::vector<uint32_t> rule(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) rule[static_cast<size_t>(y * kWidth + x)] = Argb(255, x * 4, 0, 0);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(rule.data(), kWidth, kHeight, png));
    WriteFile("rule.png", std::string(png.begin(), png.end()));
    CaptureHalves();
    LoadRuleSurface(u"rule.png");
    GxTexture target;
    ASSERT_TRUE(target.CreateTexture(u"trans", kWidth, kHeight, kGxFmtA8R8G8B8, 1));
    struct Case {
        float progress;
        int x;
        uint32_t alpha;
    } cases[] = {{0.0f, 0, 255}, {0.0f, 63, 255}, {1.0f, 0, 0}, {1.0f, 63, 0}, {0.5f, 0, 0}, {0.5f, 40, 160}, {0.25f, 10, 167}};
    for (const Case& c : cases) {
        ComposeRuleTransition(target, c.progress);
        const GxColor pixel = target.GetPixel(c.x, 7);
        EXPECT_EQ(pixel >> 24, c.alpha) << c.progress << " at " << c.x;
        EXPECT_EQ(pixel & 0xFFFFFF, c.x < kWidth / 2 ? 0xFF0000u : 0x0000FFu);
    }
    // Drawn over black with alpha blending at progress 0.5: half the screen shows through.
    ComposeRuleTransition(target, 0.5f);
    ClearTo(Argb(255, 0, 0, 0));
    GxSpriteTransform at;
    DrawSprite(&target, at, {0, 0, kWidth, kHeight}, 0, 0, 0xFFFFFFFF, 0, 2);
    EXPECT_TRUE(ColorNear(ReadPixel(40, 3), Argb(255, 0, 0, 160), 1));
    EXPECT_EQ(ReadPixel(0, 3), Argb(255, 0, 0, 0));
}

TEST_F(GxCaptureTest, SmallRuleLeavesTheTargetAlone)
{
    CaptureHalves();
    std::vector<uint8_t> png;
    const std::vector<uint32_t> small(16, Argb(255, 255, 255, 255));
    ASSERT_TRUE(EncodePng(small.data(), 4, 4, png));
    WriteFile("small.png", std::string(png.begin(), png.end()));
    LoadRuleSurface(u"small.png");
    GxTexture target;
    ASSERT_TRUE(target.CreateTexture(u"t", kWidth, kHeight, kGxFmtA8R8G8B8, 1));
    target.Fill(Argb(1, 2, 3, 4));
    ComposeRuleTransition(target, 0.5f);
    EXPECT_EQ(target.GetPixel(3, 3), Argb(1, 2, 3, 4));
    // The empty rule is the back buffer's size and all zero: at progress 0 alpha is 255.
    LoadRuleSurface(u"");
    ComposeRuleTransition(target, 0.0f);
    EXPECT_EQ(target.GetPixel(3, 3), Argb(255, 255, 0, 0));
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
    EXPECT_EQ(flex.GetColumns(), 3);
    EXPECT_EQ(flex.GetRows(), 2);
    EXPECT_EQ(flex.GetMemorySize(), 128u * 128u * 6u * 4u);
    EXPECT_EQ(flex.GetTile(2, 1)->GetPixel(0, 0), Argb(255, 128, 128, 7));
    // Drawn at (-200, -100) the tile edges meet without seams.
    ClearTo(Argb(255, 0, 0, 0));
    GxSpriteTransform at;
    at.x = -200;
    at.y = -100;
    DrawFlexSprite(&flex, at, 0xFFFFFFFF, 0, 1);
    EXPECT_EQ(ReadPixel(55, 27), Argb(255, 127, 127, 7));
    EXPECT_EQ(ReadPixel(56, 28), Argb(255, 128, 128, 7));
    EXPECT_EQ(ReadPixel(0, 0), Argb(255, 100, 100, 7));
}
