// Headless device fixture; see the header.
#include "GxGfxTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>


// The window and the back buffer both take m_BackBufferWidth and m_BackBufferHeight, so a subclass
// changes them before calling SetUp; setenv's last argument 0 keeps any video driver already
// chosen in the environment.
void GxGraphicsTest::SetUp()
{
    GxGameFolderTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GxGraphicsSetting& setting = m_Graphics.GetSetting();
    setting.WindowWidth = setting.BackBufferWidth = m_BackBufferWidth;
    setting.WindowHeight = setting.BackBufferHeight = m_BackBufferHeight;
    ASSERT_TRUE(m_Window.Create(u"gxtest", m_BackBufferWidth, m_BackBufferHeight, true));
    ASSERT_TRUE(GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr));
}

void GxGraphicsTest::TearDown()
{
    // Runs SetUp in reverse: the graphics system is shut down before the window it draws into is
    // destroyed.
    m_Graphics.Shutdown();
    m_Window.Destroy();
    GxGameFolderTest::TearDown();
}

// EXPECT rather than ASSERT lets a failed read return an empty vector, so ReadPixel gives 0
// instead of indexing nothing.
std::vector<uint32_t> GxGraphicsTest::Read(const GxRect& rect)
{
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(GxGraphics::ReadTargetPixels(rect, pixels));
    return pixels;
}

uint32_t GxGraphicsTest::ReadPixel(int x, int y)
{
    const std::vector<uint32_t> pixels = Read({x, y, x + 1, y + 1});
    return pixels.empty() ? 0 : pixels[0];
}

void GxGraphicsTest::ClearTo(GxColor color)
{
    ASSERT_TRUE(GxGraphics::Clear(kGxClearTarget, color, 1.0f, 0, nullptr, 0));
}

::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // Each of the four bytes is compared on its own, blue first; with tolerance 1, 0xFF64321A
    // against 0xFF643219 passes, while any channel off by 2 fails with both words printed.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof(text), "actual %08X, expected %08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
