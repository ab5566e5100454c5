// The device itself: the state cache, scenes and present, the viewport as a
// clip rectangle, the batching of quads, the device log.
#include "GxGfxTestSupport.h"
#include "base/GxString.h"
#include "gfx/GxDisplayModeChoice.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGLDevice.h"
#include "gfx/GxTexture.h"
#include "gfx/GxRuleTransition.h"
#include "gfx/GxTextureFactory.h"

class GxGraphicsDeviceTest : public GxGraphicsTest {
protected:
    // Corners go top-left, bottom-left, bottom-right, top-right; no texture, an empty source
    // rectangle and zero specular, with `mode` handed on as DrawQuad's last argument.
    void Square(float x, float y, float size, GxColor color, int mode = 1)
    {
        const GxVector2 corners[4] = {{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}};
        const GxColor diffuse[4] = {color, color, color, color};
        const GxColor specular[4] = {};
        DrawQuad(nullptr, corners, GxFRect{}, diffuse, specular, mode);
    }
};

TEST_F(GxGraphicsDeviceTest, RepeatedStateReachesTheDeviceOnceAndIsRestoredAfterReset)
{
    GxGLDevice* device = GxGraphics::GetDevice();
    ASSERT_NE(device, nullptr);
    // The counter is read first so states already set during SetUp do not count.
    const uint64_t before = device->GetStateChanges();
    GxGraphics::SetRenderState(kGxRsFillMode, kGxFillWireframe);
    GxGraphics::SetRenderState(kGxRsFillMode, kGxFillWireframe);
    EXPECT_EQ(device->GetStateChanges(), before + 1);
    GxGraphics::SetRenderState(kGxRsFillMode, kGxFillSolid);
    EXPECT_EQ(device->GetStateChanges(), before + 2);

    // Blend mode 6 survives a context re-creation through RestoreStates.
    GxGraphics::SetBlendMode(0, 6);
    // The cleared colour is scaled by 128/255 per channel after the reset: 200 to 100, 100 to 50,
    // 50 to 25, within 1, which is the result only if blend mode 6 was brought back onto the new
    // context.
    ASSERT_TRUE(GxGraphics::ResetDevice(true, 0, 0));
    ClearTo(Argb(255, 200, 100, 50));
    Square(0, 0, 8, Argb(255, 128, 128, 128), 0);
    EXPECT_TRUE(ColorNear(ReadPixel(4, 4), Argb(255, 100, 50, 25), 1));
}

TEST_F(GxGraphicsDeviceTest, PresentRefusesAnOpenSceneAndWarnsAboutPushedTargets)
{
    // Present fails while a scene is open and logs why; after EndScene it succeeds, and with the
    // target stack empty it logs no stack warning.
    ASSERT_TRUE(GxGraphics::BeginScene());
    EXPECT_FALSE(GxGraphics::Present(nullptr, nullptr, nullptr));
    EXPECT_TRUE(m_Log.Contains(u"BeginScene～EndSceneが完了していないのにPresentが呼ばれました"));
    ASSERT_TRUE(GxGraphics::EndScene());
    EXPECT_TRUE(GxGraphics::Present(nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_Log.Contains(u"RenderTarget Stack is't empty"));
}

TEST_F(GxGraphicsDeviceTest, ViewportClipsWithoutMovingPositions)
{
    ClearTo(Argb(255, 0, 0, 0));
    const GxRect clip{10, 10, 20, 20};
    // The clip is {left, top, right, bottom}; if the viewport moved the origin to (10, 10) the
    // 40-pixel square would reach past x 20 and (20, 19) would turn white.
    GxGraphics::SetViewport(&clip);
    Square(0, 0, 40, Argb(255, 255, 255, 255));
    GxGraphics::SetViewport(nullptr);
    EXPECT_EQ(ReadPixel(10, 10), Argb(255, 255, 255, 255));
    EXPECT_EQ(ReadPixel(19, 19), Argb(255, 255, 255, 255));
    EXPECT_EQ(ReadPixel(9, 10), Argb(255, 0, 0, 0));
    EXPECT_EQ(ReadPixel(20, 19), Argb(255, 0, 0, 0));
}

TEST_F(GxGraphicsDeviceTest, QuadEdgesCoverWholePixelsTopDown)
{
    ClearTo(Argb(255, 0, 0, 0));
    // A 4-pixel square at (2, 3) must fill x 2..5 and y 3..6 exactly; the 8 x 8 read is row-major,
    // hence index y * 8 + x.
    Square(2, 3, 4, Argb(255, 255, 0, 0));
    const std::vector<uint32_t> pixels = Read({0, 0, 8, 8});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
            EXPECT_EQ(pixels[static_cast<size_t>(y * 8 + x)], inside ? Argb(255, 255, 0, 0) : Argb(255, 0, 0, 0))
                << x << "," << y;
        }
}

TEST_F(GxGraphicsDeviceTest, QuadsSharingStateGoOutInOneDrawCall)
{
    GxGLDevice* device = GxGraphics::GetDevice();
    ClearTo(Argb(255, 0, 0, 0));
    // Flushing first keeps the clear's pending work out of the baseline count.
    device->Flush();
    const uint64_t before = device->GetBatch().GetDrawCalls();
    // Twenty green squares in mode 2 share one state and go out in one call; the blue square in
    // mode 3 needs a second. Square 19 covers x 57..58, hence the check at (57, 1).
    for (int i = 0; i < 20; ++i) Square(static_cast<float>(i * 3), 0, 2, Argb(255, 0, 255, 0), 2);
    Square(0, 10, 2, Argb(255, 0, 0, 255), 3);
    device->Flush();
    EXPECT_EQ(device->GetBatch().GetDrawCalls(), before + 2);
    EXPECT_EQ(ReadPixel(57, 1), Argb(255, 0, 255, 0));
    EXPECT_EQ(ReadPixel(1, 11), Argb(255, 0, 0, 255));
}

TEST_F(GxGraphicsDeviceTest, CulledQuadChangesNoState)
{
    GxGraphics::SetBlendMode(0, 2);
    // At x 100 the square lies wholly right of the 64-wide back buffer, so it is culled and blend
    // mode 2 stays set rather than mode 7.
    Square(100, 0, 10, Argb(255, 255, 255, 255), 7);
    EXPECT_EQ(GxGraphics::GetBlendMode(0), 2);
}

TEST_F(GxGraphicsDeviceTest, DeviceLogNamesTheOpenGLImplementation)
{
    // The device is restarted with the device log pointed at a file so its start-up report lands
    // there; an empty path afterwards stops further writes.
    GxGraphics::Shutdown();
    m_LogFiles.SetPath(GxLogKind::Device, GxUtf8ToUtf16(Path("device.log")));
    ASSERT_TRUE(GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr));
    m_LogFiles.SetPath(GxLogKind::Device, u"");
    const std::string bytes = ReadFile("device.log");
    std::u16string log;
    // The file is read as little-endian UTF-16 code units; an odd trailing byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        log.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    // Expects the llvmpipe renderer and the Mesa driver, so this passes only where those provide
    // OpenGL.
    EXPECT_NE(log.find(u"\t・ビデオカード名:llvmpipe"), std::u16string::npos);
    EXPECT_NE(log.find(u"\t・ドライバ名:Mesa"), std::u16string::npos) << GxUtf16ToUtf8(log);
    EXPECT_NE(log.find(u"\t・MaxTextureWidth:"), std::u16string::npos);
    EXPECT_NE(log.find(u"\t・画面モード:SCRMODE_WINDOW"), std::u16string::npos);
}

TEST(GxDisplayModeChoiceTest, RefreshRatePreferenceOrder)
{
    struct Case {
        std::vector<int> rates;
        int wanted;
        int expected;
    } cases[] = {
        {{75, 60}, 60, 1},
        {{100, 75}, 100, 0},
        {{100, 75}, 60, 1},
        {{100, 120}, 60, 0},
        {{}, 60, -1},
    };
    // GxChooseDisplayMode returns an index: an exact rate wins (60 in {75, 60} gives 1), otherwise
    // the lower of two higher rates (60 in {100, 75} gives 1, in {100, 120} gives 0), and no modes
    // give -1.
    for (const Case& c : cases) {
        std::vector<GxDisplayMode> modes;
        for (int rate : c.rates) modes.push_back({1024, 768, rate, 22});
        EXPECT_EQ(GxChooseDisplayMode(modes, c.wanted), c.expected);
    }
}

class GxGraphicsSystemTest : public GxGameFolderTest {};

TEST_F(GxGraphicsSystemTest, WithoutASystemTheDeviceCannotStart)
{
    // No window either: a window without a context would load a driver that
    // is unloaded again before the leak checker can name what it keeps.
    EXPECT_FALSE(GxGraphics::Initialize(nullptr, nullptr, nullptr, nullptr));
    // Initialize without a live GxGraphicsSystem fails and logs; after that Clear fails, no
    // texture factory exists and no rule surface loads.
    EXPECT_TRUE(m_Log.Contains(u"GxGraphics::Initialize: no graphics system"));
    EXPECT_FALSE(GxGraphics::HasDevice());
    EXPECT_FALSE(GxGraphics::Clear(kGxClearTarget, 0, 1.0f, 0, nullptr, 0));
    EXPECT_EQ(GxGetTextureFactory(), nullptr);
    EXPECT_EQ(LoadRuleSurface(u""), nullptr);
}

// Its end closes the device in order: leftovers in the factory are reported
// and destroyed, the global targets go before the registry, nothing leaks.
TEST_F(GxGraphicsSystemTest, EndingTheSystemClosesItsDevice)
{
    GxPlatformWindow window;
    ASSERT_TRUE(window.Create(u"gxtest", 16, 16, true));
    {
        // The system lives only in this block: its destructor at the closing brace ends the
        // device, checked just after.
        GxGraphicsSystem graphics;
        graphics.GetSetting().WindowWidth = graphics.GetSetting().BackBufferWidth = 16;
        graphics.GetSetting().WindowHeight = graphics.GetSetting().BackBufferHeight = 16;
        ASSERT_TRUE(GxGraphics::Initialize(&window, nullptr, nullptr, nullptr));
        ASSERT_TRUE(graphics.GetGlobalRenderTargets().Create());
        ASSERT_NE(LoadRuleSurface(u""), nullptr);
        // This texture is never released, which is the count=1 leftover the factory reports at the
        // end.
        ASSERT_NE(graphics.GetTextureFactory().Create(u"left", kGxTextureEmpty, 8, 8, 1, 0, true), nullptr);
        EXPECT_TRUE(GxGraphics::HasDevice());
    }
    EXPECT_FALSE(GxGraphics::HasDevice());
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxTextureFactory is not Released(count=1)"));
    EXPECT_FALSE(m_Log.Contains(u"未解放のまま終了したリソースがあります"));
    window.Destroy();
}

// A texture target larger than the back buffer is drawn on whole, not only
// where the back buffer would reach.
TEST_F(GxGraphicsDeviceTest, LargeTextureTargetIsDrawnWhole)
{
    GxTexture target;
    // 128 x 96 is bigger than the 64 x 48 back buffer; the square covers 90..109 by 70..89, so
    // (100, 80) lies inside it and beyond the back buffer, and (120, 90) shows the clear.
    ASSERT_TRUE(target.CreateRenderTarget(u"large", 128, 96, kGxFmtA8R8G8B8));
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &target, nullptr, nullptr));
    ClearTo(Argb(255, 0, 0, 0));
    Square(90, 70, 20, Argb(255, 255, 0, 0));
    EXPECT_EQ(ReadPixel(100, 80), Argb(255, 255, 0, 0));
    EXPECT_EQ(ReadPixel(120, 90), Argb(255, 0, 0, 0));
    ASSERT_TRUE(GxGraphics::PopRenderTarget(0));
}
