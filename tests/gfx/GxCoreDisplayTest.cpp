// The application core on the real window and device, headless.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "app/GxCore.h"
#include "GxGfxTestSupport.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "gfx/GxGraphicsSetting.h"
#include "platform/GxSdlEventSource.h"
#include "support/GxTestSupport.h"

namespace {

class GxCoreDisplayTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WriteFile("system/sysconf.ini", "APP_TITLE=DisplayTest" + std::to_string(getpid()) +
                                            "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    }

    // The window's own pixel at (x, y) from the top, as ARGB.
    static uint32_t WindowPixel(int x, int y, int windowHeight)
    {
        GLint previous = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        uint8_t rgba[4] = {};
        glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
        return 0xFF000000u | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
    }

    GxManualFrameClock m_Clock{1000000, 1};
};

}  // namespace

TEST_F(GxCoreDisplayTest, CoreRunsFramesOnTheRealDevice)
{
    auto display = std::make_unique<GxGraphicsCoreDisplay>();
    GxCore core(std::move(display), GxCoreOptions{true, 3, &m_Clock, {}, {}, {}});
    ASSERT_TRUE(core.Startup());
    ASSERT_TRUE(GxGraphics::HasDevice());
    GxSdlEventSource events;
    core.Run(events);  // three frames, then the frame limit ends the loop
    EXPECT_EQ(core.GetFrameTimer().GetFrameCount(), 3);
    int width = 0;
    int height = 0;
    core.GetDisplay()->GetWindowSize(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // The boot screen is current and has cleared the picture to the
    // background colour over the start-up red.
    EXPECT_EQ(WindowPixel(512, 384, height), 0xFF000000u);

    core.Shutdown();
    EXPECT_FALSE(GxGraphics::HasDevice());
}

TEST_F(GxCoreDisplayTest, WideWindowShowsThePictureLetterboxedBetweenBlackBars)
{
    GxGraphicsCoreDisplay display;
    ASSERT_TRUE(display.CreateWindow(u"wide", 2048, 768, true));
    // The game's 1024 x 768 picture in a window twice as wide.
    GxGraphicsSetting& setting = display.GetGraphics().GetSetting();
    setting.BackBufferWidth = 1024;
    setting.BackBufferHeight = 768;
    ASSERT_TRUE(display.InitializeGraphics());
    int width = 0;
    int height = 0;
    display.GetWindowSize(width, height);
    ASSERT_EQ(width, 2048);
    display.ClearBackBuffer(0xFF00FF00);
    display.BeginFrame();
    display.Present();
    EXPECT_EQ(WindowPixel(100, 384, height), 0xFF000000u);
    EXPECT_EQ(WindowPixel(511, 384, height), 0xFF000000u);
    EXPECT_EQ(WindowPixel(512, 384, height), 0xFF00FF00u);
    EXPECT_EQ(WindowPixel(1535, 10, height), 0xFF00FF00u);
    EXPECT_EQ(WindowPixel(1536, 384, height), 0xFF000000u);
    display.Shutdown();
}
