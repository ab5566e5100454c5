// A whole core on the real device, driven by an input file through the
// window system's queue, photographed and checked against golden pictures:
// the in-process twin of `gxengine --input … --screenshot N:FILE`.
#include <filesystem>
#include <memory>

#include "GxGfxTestSupport.h"
#include "app/GxCore.h"
#include "platform/GxInputCodes.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "support/GxCoreDriver.h"
#include "support/GxGoldenImage.h"
#include "task/GxTaskFolder.h"
#include "task/GxTaskManage.h"

namespace {

// Pixels the bar moves per update step: Draw puts its left edge at m_Updates × 4, for example x =
// 8 after two steps.
constexpr float kStepPixels = 4.0f;

// A screen that moves a bar by a few pixels every update step, marks where
// the mouse was pressed and changes colour on SPACE; other keys it leaves
// to the core.
class StageSequence : public GxTaskFolder {
public:
    // Marked as a sequence kind; the test hands it to ChangeSequence.
    explicit StageSequence(GxTaskBase* parent) : GxTaskFolder(parent, u"SeqStage")
    {
        AddKind(GxTaskKind::kSequence);
    }

    // Counts update steps only; the test checks this count against frames × steps per frame.
    int Update(int, int64_t) override
    {
        ++m_Updates;
        return 0;
    }
    // Adds itself to render list 5 on every frame; Draw then paints the whole screen.
    int CollectRender(int, int64_t) override
    {
        GxGetCore()->GetRenderList(5).Add(this, 0, 0.0f, 0);
        return 0;
    }
    int Draw(int, int) override
    {
        // Nothing clears the back buffer between frames; screens paint all of it.
        Fill({0, 0, 1024, 768}, 0xFF202830);
        const float x = static_cast<float>(m_Updates) * kStepPixels;
        // The bar is 64 x 100 pixels at y 300–400 and turns green once SPACE has toggled it.
        Fill({static_cast<int>(x), 300, static_cast<int>(x) + 64, 400}, m_Toggled ? 0xFF30C060 : 0xFF3060C0);
        if (m_Pressed) {
            const int px = static_cast<int>(m_Press.x);
            const int py = static_cast<int>(m_Press.y);
            // A 16 x 16 white square centred on where the press landed.
            Fill({px - 8, py - 8, px + 8, py + 8}, 0xFFFFFFFF);
        }
        return 0;
    }
    int OnKeyDown(uint32_t virtualKey, uint32_t) override
    {
        // Other keys return 0, so the core still sees F7 from the script.
        if (virtualKey != GxVK::kSpace) {
            return 0;
        }
        m_Toggled = !m_Toggled;
        return 1;
    }
    int OnLButtonDown(const GxMousePos& pos, uint32_t keyState, bool) override
    {
        m_Pressed = true;
        m_Press = pos;
        // Kept so the test can check that the click arrived with kLButton set.
        m_PressState = keyState;
        return 1;
    }

    // Left public so the test reads them straight after each step.
    int m_Updates = 0;
    bool m_Toggled = false;
    bool m_Pressed = false;
    GxMousePos m_Press;
    uint32_t m_PressState = 0;

private:
    // Draws a solid rectangle: the same colour in all five diffuse entries and zero in the other
    // array.
    static void Fill(const GxRect& rect, GxColor color)
    {
        const GxColor diffuse[5] = {color, color, color, color, color};
        const GxColor none[5] = {};
        DrawRect(rect, diffuse, none, 2);
    }
};

// Each test gets a game folder whose sysconf title carries the process id, so runs in separate
// processes get different titles. The core runs headless on the test's manual clock with a fixed
// random seed.
class GxScriptedRunTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        WriteFile("system/sysconf.ini", "APP_TITLE=ScriptedRun" + std::to_string(getpid()) +
                                            "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        GxCoreOptions options;
        options.headless = true;
        options.clock = &m_Clock;
        options.randomSeed = 1;
        m_Core = std::make_unique<GxCore>(std::make_unique<GxGraphicsCoreDisplay>(), options);
    }

    void TearDown() override
    {
        // The core is destroyed first, while the base fixture's game folder still exists.
        m_Core.reset();
        GxGameFolderTest::TearDown();
    }

    // Compares against the golden picture in the source tree and passes the output directory to
    // the comparison; the result's message explains a mismatch.
    void Expect(const GxImage& shot, const std::string& golden)
    {
        const GxGoldenResult result = GxCompareWithGolden(shot, std::string(GX_TEST_SOURCE_DIR) + "/golden/" + golden,
                                                          GX_TEST_OUTPUT_DIR);
        EXPECT_TRUE(result.matches) << result.message;
    }

    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
};

}  // namespace

TEST_F(GxScriptedRunTest, InputFileDrivesTheCoreAndScreenshotsMatchTheGoldenPictures)
{
    ASSERT_TRUE(m_Core->Startup());
    ASSERT_FALSE(m_Core->HasDisplayFailed());
    GxTaskManage* manage = m_Core->GetTaskManage();
    auto* stage = new StageSequence(manage->GetRootTask());
    // Applied at once, so the stage is the current sequence before the main loop starts.
    manage->ChangeSequence(stage, 0);
    manage->ApplySequenceChange();
    manage->StartMain();
    m_Log.Clear();  // start-up's complaints about the empty game folder

    GxCoreDriver driver(*m_Core);
    std::string error;
    // Each line gives a frame number and an event. The click at frame 2 sets the mark. F7 at frame
    // 3 changes the frame rate. SPACE at frame 6 toggles the bar's colour.
    ASSERT_TRUE(driver.AddInput("# the mark lands where the click was\n"
                                "2 click 200 150\n"
                                "3 key down F7   # ten frames a second: six update steps a frame\n"
                                "4 key up F7\n"
                                "6 key down SPACE\n"
                                "7 key up SPACE\n",
                                error))
        << error;

    // Two frames at one update step each give two updates, and the click recorded at frame 2 is
    // already in the stage.
    driver.StepTo(2);
    EXPECT_EQ(stage->m_Updates, 2);
    EXPECT_FLOAT_EQ(stage->m_Press.x, 200.0f);
    EXPECT_FLOAT_EQ(stage->m_Press.y, 150.0f);
    EXPECT_EQ(stage->m_PressState, GxMK::kLButton);
    GxImage before;
    ASSERT_TRUE(driver.Screenshot(before));
    ASSERT_EQ(before.width, 1024u);
    ASSERT_EQ(before.height, 768u);
    Expect(before, "scripted-run-frame2.png");

    driver.StepTo(8);
    EXPECT_EQ(m_Core->GetFrameTimer().GetTargetFps(), 10);
    // Frames 3 to 8 are six frames of six update steps each, added to the two steps from before.
    EXPECT_EQ(stage->m_Updates, 2 + 6 * 6);
    EXPECT_TRUE(stage->m_Toggled);
    GxImage after;
    ASSERT_TRUE(driver.Screenshot(after));
    Expect(after, "scripted-run-frame8.png");
    m_Core->Shutdown();
    // After the log was cleared above, nothing was logged at level 1 for the rest of the run,
    // shutdown included.
    EXPECT_EQ(m_Log.TextsAt(1), std::vector<std::u16string>{});
}
