// The core's display on the real device: frames, capture and screenshots.
#include "GxGfxTestSupport.h"
#include "app/GxScreenshot.h"
#include "base/GxString.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxTexture.h"

// No shared device here: each test makes its own display, window and graphics.
class GxGraphicsCoreDisplayTest : public GxGameFolderTest {};

TEST_F(GxGraphicsCoreDisplayTest, FrameCaptureAndScreenshot)
{
    GxGraphicsCoreDisplay display;
    ASSERT_TRUE(display.CreateWindow(u"display", 40, 30, true));
    ASSERT_TRUE(display.InitializeGraphics());
    int width = 0, height = 0;
    display.GetWindowSize(width, height);
    EXPECT_EQ(width, 40);

    // Between BeginCapture and EndCapture the clear lands in global render texture 0, whose far
    // corner (39, 29) of the 40 x 30 picture shows the colour.
    display.BeginCapture();
    display.ClearBackBuffer(0xFF102030);
    display.EndCapture();
    EXPECT_EQ(display.GetGraphics().GetGlobalRenderTargets().GetRenderTexture(0)->GetPixel(39, 29), 0xFF102030u);

    display.ClearBackBuffer(0xFF000000);
    display.BeginFrame();
    const GxColor white[5] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    const GxColor none[5] = {};
    // The rectangle {0, 0, 10, 5} fills x 0..9 and y 0..4, so in the saved PNG (9, 4) is white
    // while (10, 4) and (9, 5) stay black, which checks both edges and the top-down row order.
    DrawRect({0, 0, 10, 5}, white, none, 1);
    display.Present();
    ASSERT_EQ(GxSaveScreenshot(display, GxUtf8ToUtf16(Path("shot.png"))), GxScreenshotResult::Saved);
    const std::string bytes = ReadFile("shot.png");
    GxImage image;
    ASSERT_TRUE(DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image));
    ASSERT_EQ(image.width, 40u);
    ASSERT_EQ(image.height, 30u);
    EXPECT_EQ(image.At(9, 4), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(10, 4), 0xFF000000u);
    EXPECT_EQ(image.At(9, 5), 0xFF000000u);
    // A path under a folder that does not exist reports WriteFailed.
    EXPECT_EQ(GxSaveScreenshot(display, GxUtf8ToUtf16(Path("missing/shot.png"))), GxScreenshotResult::WriteFailed);
    // Saving a screenshot leaves no render target pushed on slot 0.
    EXPECT_EQ(GxGraphics::GetRenderTargetDepth(0), 0u);
    display.Shutdown();
    EXPECT_FALSE(GxGraphics::HasDevice());
    // Checked after Shutdown, so anything left unreleased by capture or screenshot would already
    // have been logged.
    EXPECT_FALSE(m_Log.Contains(u"未解放"));
}
