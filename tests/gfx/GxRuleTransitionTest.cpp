// The rule transition composed on the GPU, read back from real OpenGL and
// compared pixel for pixel with the processor formula.
#include <algorithm>
#include <cstring>
#include <utility>

#include "GxGfxTestSupport.h"
#include "base/GxString.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGlobalRenderTargets.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxRuleTransition.h"
#include "gfx/GxTexture.h"

namespace {

// The formula the GPU pass must reproduce exactly.
uint32_t ExpectedAlpha(int red, float progress)
{
    return static_cast<uint32_t>(std::clamp(static_cast<int>(static_cast<float>(red) - progress * 510.0f + 255.0f), 0, 255));
}

// A scene whose every pixel differs from its neighbours and from its mirror
// image, so a flipped or shifted fetch shows.
uint32_t ScenePixel(int x, int y)
{
    return Argb(255, x * 4, y * 5, 255 - x - y);
}

// Rule reds that go through all 256 values across the 64 x 48 picture.
int RuleRed(int x, int y)
{
    return (x + y * 64) * 7 % 256;
}

}  // namespace

class GxRuleTransitionTest : public GxGraphicsTest {
protected:
    void SetUp() override
    {
        GxGraphicsTest::SetUp();
        ASSERT_TRUE(Targets().Create());
    }

    GxGlobalRenderTargets& Targets() { return m_Graphics.GetGlobalRenderTargets(); }

    // Puts the known scene into the capture texture, as a capture would.
    void FillCapture()
    {
        GxTexture& capture = *Targets().GetRenderTexture(0);
        GxTexture::LockedRect locked;
        ASSERT_TRUE(capture.LockRect(nullptr, locked, false));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t pixel = ScenePixel(x, y);
                std::memcpy(locked.bits + static_cast<size_t>(y) * locked.pitch + x * 4, &pixel, 4);
            }
        ASSERT_TRUE(capture.UnlockRect());
        ASSERT_TRUE(capture.UpdateTexture());
    }

    void WriteRule(const std::string& name, int width, int height, int (*red)(int, int))
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y * width + x)] = Argb(255, red(x, y), 9, 9);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels.data(), width, height, png));
        WriteFile(name, std::string(png.begin(), png.end()));
    }

    // The target's pixels as the GPU holds them (a render target's lock
    // reads them back first).
    static std::vector<uint32_t> TargetPixels(GxTexture& target)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        GxTexture::LockedRect locked;
        EXPECT_TRUE(target.LockRect(nullptr, locked, true));
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * kWidth], locked.bits + static_cast<size_t>(y) * locked.pitch,
                        kWidth * 4u);
        target.UnlockRect();
        return pixels;
    }

    // Counts the pixels that differ from the formula; reports the first.
    static int Mismatches(const std::vector<uint32_t>& pixels, float progress, int (*red)(int, int))
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t expected = ExpectedAlpha(red(x, y), progress) << 24 | (ScenePixel(x, y) & 0xFFFFFF);
                const uint32_t actual = pixels[static_cast<size_t>(y * kWidth + x)];
                if (actual != expected && count++ == 0)
                    ADD_FAILURE() << std::hex << "progress " << progress << " at " << std::dec << x << "," << y
                                  << std::hex << ": " << actual << " expected " << expected;
            }
        return count;
    }
};

TEST_F(GxRuleTransitionTest, EveryPixelFollowsTheFormula)
{
    FillCapture();
    WriteRule("rule.png", kWidth, kHeight, RuleRed);
    ASSERT_NE(LoadRuleSurface(u"rule.png"), nullptr);
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"transit", kWidth, kHeight, kGxFmtA8R8G8B8));
    for (const float progress : {0.0f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.73f, 0.999f, 1.0f}) {
        ASSERT_TRUE(ComposeRuleTransition(target, progress));
        EXPECT_EQ(Mismatches(TargetPixels(target), progress, RuleRed), 0) << progress;
    }
}

// A rule larger than the back buffer is read from its top left, pixel for
// pixel, whatever its storage size.
TEST_F(GxRuleTransitionTest, ALargerRuleIsReadFromItsTopLeft)
{
    FillCapture();
    WriteRule("large.png", 100, 70, [](int x, int y) { return x < kWidth && y < kHeight ? RuleRed(x, y) : 255; });
    ASSERT_NE(LoadRuleSurface(u"large.png"), nullptr);
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"transit", kWidth, kHeight, kGxFmtA8R8G8B8));
    ASSERT_TRUE(ComposeRuleTransition(target, 0.35f));
    EXPECT_EQ(Mismatches(TargetPixels(target), 0.35f, RuleRed), 0);
}

// The no-rule case is an all-zero rule of the back buffer's size: the old
// picture is fully gone at half the time.
TEST_F(GxRuleTransitionTest, WithoutARuleTheOldPictureIsGoneAtHalfTime)
{
    FillCapture();
    ASSERT_NE(LoadRuleSurface(u""), nullptr);
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"transit", kWidth, kHeight, kGxFmtA8R8G8B8));
    const auto zero = [](int, int) { return 0; };
    for (const float progress : {0.0f, 0.25f, 0.49f, 0.5f, 0.8f}) {
        ASSERT_TRUE(ComposeRuleTransition(target, progress));
        EXPECT_EQ(Mismatches(TargetPixels(target), progress, zero), 0) << progress;
    }
    ASSERT_TRUE(ComposeRuleTransition(target, 0.49f));
    EXPECT_EQ(target.GetPixel(10, 10) >> 24, 5u);
    ASSERT_TRUE(ComposeRuleTransition(target, 0.5f));
    EXPECT_EQ(target.GetPixel(10, 10) >> 24, 0u);
}

// A rule smaller than the back buffer, or one that failed to load, leaves
// the target as it was.
TEST_F(GxRuleTransitionTest, AMissingOrSmallRuleLeavesTheTargetAlone)
{
    FillCapture();
    WriteRule("small.png", 4, 4, RuleRed);
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"transit", kWidth, kHeight, kGxFmtA8R8G8B8));
    for (const char* rule : {"small.png", "missing.png"}) {
        ASSERT_NE(LoadRuleSurface(GxUtf8ToUtf16(rule)), nullptr);
        GxGraphics::PushRenderTarget(0, &target, nullptr, nullptr);
        ClearTo(Argb(1, 2, 3, 4));
        GxGraphics::PopRenderTarget(0);
        EXPECT_FALSE(ComposeRuleTransition(target, 0.5f)) << rule;
        EXPECT_EQ(target.GetPixel(3, 3), Argb(1, 2, 3, 4)) << rule;
    }
    EXPECT_TRUE(m_Log.Contains(u"missing.png"));
}

// The layers' blank contents are managed textures: the pass writes their GPU
// picture, and drawing around it keeps the device's own state (the quad
// batched before it, the blend mode, the target) intact.
TEST_F(GxRuleTransitionTest, ManagedTargetDrawsOverTheNewBackground)
{
    FillCapture();
    WriteRule("rule.png", kWidth, kHeight, RuleRed);
    LoadRuleSurface(u"rule.png");
    GxTexture target;
    ASSERT_TRUE(target.CreateTexture(u"transit", kWidth, kHeight, kGxFmtA8R8G8B8, 1));
    ClearTo(Argb(255, 0, 0, 0));
    const GxColor green = Argb(255, 0, 200, 0);
    const GxColor greens[5] = {green, green, green, green, green};
    const GxColor none[5] = {};
    // Alpha blending before the pass too, so the sprite after it relies on
    // the pass having put the blend state back.
    DrawRect({0, 0, kWidth, kHeight}, greens, none, 2);
    const float progress = 0.4f;
    ASSERT_TRUE(ComposeRuleTransition(target, progress));
    GxSpriteTransform at;
    DrawSprite(&target, at, {0, 0, kWidth, kHeight}, 0, 0, 0xFFFFFFFF, 0, 2);
    const std::pair<int, int> points[] = {{0, 0}, {5, 7}, {40, 3}, {63, 47}, {17, 30}};
    for (const auto& [x, y] : points) {
        const int a = static_cast<int>(ExpectedAlpha(RuleRed(x, y), progress));
        const uint32_t scene = ScenePixel(x, y);
        const auto over = [a](int top, int bottom) { return (top * a + bottom * (255 - a) + 127) / 255; };
        const uint32_t expected = Argb(255, over((scene >> 16) & 0xFF, 0), over((scene >> 8) & 0xFF, 200),
                                       over(scene & 0xFF, 0));
        EXPECT_TRUE(ColorNear(ReadPixel(x, y), expected, 1)) << x << "," << y;
    }
}

// A device rebuild takes the pass's program with the old context; the next
// frame composes as before, and the end of the device leaves nothing behind.
TEST_F(GxRuleTransitionTest, ComposesAfterADeviceRebuildAndLeavesNoResource)
{
    WriteRule("rule.png", kWidth, kHeight, RuleRed);
    LoadRuleSurface(u"rule.png");
    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"transit", kWidth, kHeight, kGxFmtA8R8G8B8));
    FillCapture();
    ASSERT_TRUE(ComposeRuleTransition(target, 0.3f));
    ASSERT_TRUE(GxGraphics::ResetDevice(true, 0, 0));
    FillCapture();
    ASSERT_TRUE(ComposeRuleTransition(target, 0.6f));
    EXPECT_EQ(Mismatches(TargetPixels(target), 0.6f, RuleRed), 0);
    target.ReleaseAll();
    m_Graphics.Shutdown();
    EXPECT_FALSE(m_Log.Contains(u"未解放のまま終了したリソースがあります"));
}
