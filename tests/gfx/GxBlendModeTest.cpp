// Every blend mode drawn over a known target and compared per channel with
// its formula; the target's alpha becomes the larger of the two alphas.
#include <algorithm>
#include <cmath>

#include "GxGfxTestSupport.h"
#include "gfx/GxDraw.h"

namespace {

// Channels held as fractions of 255, so the formulas work on 0 to 1.
struct Rgba {
    double r, g, b, a;
};

Rgba Unpack(uint32_t c)
{
    // Splits an ARGB word: alpha in the top byte, then red, green and blue.
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0};
}

uint32_t Pack(Rgba c)
{
    // Clamps, then rounds to the nearest step, so additive results above 1 stop at 255.
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return Argb(byte(c.a), byte(c.r), byte(c.g), byte(c.b));
}

// The expected target after drawing source colour s (diffuse, no texture) in `mode` over t.
uint32_t Expected(int mode, uint32_t source, uint32_t target)
{
    Rgba s = Unpack(source);
    const Rgba t = Unpack(target);
    // Mode 4 doubles every source channel, alpha included, capped at 1, then adds like mode 3.
    if (mode == 4) s = {std::min(1.0, 2 * s.r), std::min(1.0, 2 * s.g), std::min(1.0, 2 * s.b), std::min(1.0, 2 * s.a)};
    // Runs the colour formula on r, g and b; alpha is always the larger of the two alphas.
    auto each = [&](auto f) { return Rgba{f(s.r, t.r), f(s.g, t.g), f(s.b, t.b), std::max(s.a, t.a)}; };
    const double a = s.a;
    switch (mode) {
    case 1: return Pack(s);
    case 3:
    case 4: return Pack(each([&](double x, double y) { return x * a + y; }));
    case 5: return Pack(each([&](double x, double y) { return y - x * a; }));
    // For example, source red 200 over target red 40 gives 200 * 40 / 255 ≈ 31.4, which rounds to
    // 31.
    case 6: return Pack(each([&](double x, double y) { return y * x; }));
    case 7: return Pack(each([&](double x, double y) { return x * (1 - y) + y * (1 - x); }));
    case 8: return Pack(each([&](double x, double y) { return x * (1 - y) + y; }));
    case 9: return Pack(each([&](double x, double y) { return x - y; }));
    // Modes 2 and 10 fall here: the source weighted by its alpha over the target weighted by the
    // rest.
    default: return Pack(each([&](double x, double y) { return x * a + y * (1 - a); }));
    }
}

void FillWithDiffuse(GxColor color, int mode)
{
    // A square from (8, 8) to (24, 24), so pixel (16, 16) is inside it and (4, 4) outside.
    const GxVector2 corners[4] = {{8, 8}, {8, 24}, {24, 24}, {24, 8}};
    const GxColor diffuse[4] = {color, color, color, color};
    // No texture and a zero second colour, so only the diffuse colour reaches the target.
    const GxColor specular[4] = {};
    DrawQuad(nullptr, corners, GxFRect{}, diffuse, specular, mode);
}

}  // namespace

class GxBlendModeTest : public GxGraphicsTest {};

TEST_F(GxBlendModeTest, EveryModeFollowsItsFormula)
{
    const uint32_t targets[] = {Argb(255, 40, 120, 200), Argb(128, 220, 30, 90)};
    const uint32_t sources[] = {Argb(255, 200, 100, 50), Argb(128, 90, 180, 250), Argb(51, 255, 0, 128)};
    for (int mode = 1; mode <= 10; ++mode) {
        for (uint32_t target : targets) {
            for (uint32_t source : sources) {
                ClearTo(target);
                ASSERT_TRUE(GxGraphics::BeginScene());
                FillWithDiffuse(source, mode);
                ASSERT_TRUE(GxGraphics::EndScene());
                // Allows one step per channel for rounding.
                EXPECT_TRUE(ColorNear(ReadPixel(16, 16), Expected(mode, source, target), 1))
                    << "mode " << mode << " source " << std::hex << source << " target " << target;
                EXPECT_EQ(ReadPixel(4, 4), target) << "outside the quad, mode " << mode;
            }
        }
    }
}

TEST_F(GxBlendModeTest, SecondColourIsAddedAfterTheStage)
{
    ClearTo(Argb(255, 0, 0, 0));
    const GxVector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const GxColor diffuse[4] = {Argb(255, 100, 100, 100), Argb(255, 100, 100, 100), Argb(255, 100, 100, 100),
                                Argb(255, 100, 100, 100)};
    const GxColor specular[4] = {Argb(0, 50, 200, 0), Argb(0, 50, 200, 0), Argb(0, 50, 200, 0), Argb(0, 50, 200, 0)};
    DrawQuad(nullptr, corners, GxFRect{}, diffuse, specular, 1);
    // Diffuse 100 plus second colour 50, 200, 0 gives red 150, green 300 capped at 255 and blue
    // 100, with alpha unchanged.
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), Argb(255, 150, 255, 100), 1));
    // With the second colour switched off, the same quad gives plain diffuse.
    GxGraphics::SetSpecular(false);
    DrawQuad(nullptr, corners, GxFRect{}, diffuse, specular, 1);
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), Argb(255, 100, 100, 100), 1));
}

TEST_F(GxBlendModeTest, ModeZeroReappliesTheLastMode)
{
    GxGraphics::SetBlendMode(0, 6);
    // Mode 0 keeps the last mode, 6; its render states are zero and source colour, the product
    // that case 6 of Expected computes.
    GxGraphics::SetBlendMode(0, 0);
    EXPECT_EQ(GxGraphics::GetBlendMode(0), 6);
    EXPECT_EQ(GxGraphics::GetRenderState(kGxRsSrcBlend), static_cast<uint32_t>(kGxBlendZero));
    EXPECT_EQ(GxGraphics::GetRenderState(kGxRsDestBlend), static_cast<uint32_t>(kGxBlendSrcColor));
}
