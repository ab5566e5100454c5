// A headless graphics device for pixel tests: a hidden window on the
// offscreen video driver, a small back buffer, and helpers to read pixels
// back and compare them with formulas.
#pragma once

#include <cstdint>
#include <vector>

#include "support/GxTestSupport.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxGraphicsTypes.h"
#include "platform/GxPlatformWindow.h"

class GxGraphicsTest : public GxGameFolderTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // The current target's pixels over `rect`, top-down.
    std::vector<uint32_t> Read(const GxRect& rect);
    uint32_t ReadPixel(int x, int y);
    void ClearTo(GxColor color);

    // A fixture that needs a larger back buffer sets these before SetUp.
    int m_BackBufferWidth = kWidth;
    int m_BackBufferHeight = kHeight;
    GxPlatformWindow m_Window;
    GxGraphicsSystem m_Graphics;
};


// Channel-wise comparison of two ARGB words.
::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance);

inline uint32_t Argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}
