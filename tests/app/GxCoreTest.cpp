/*
 * Drives a headless GxCore on a manual clock through its whole life. Start-up builds the save
 * folder, fonts, engine screens and script engine. Frames are run by GxCoreDriver, StepFrame or
 * RunFrame; keyboard, mouse and close events go through HandleEvent; and shutdown writes state
 * back to disk. The fixture writes a sysconf.ini with a per-process title and a save folder inside
 * the game folder. It then builds one core and keeps a raw pointer to that core's display, so
 * tests can steer mode switching and window placement. Sequences the tests add log their calls in
 * m_Calls, which the expectations compare in order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GxCore.h"
#include "gfx/GxCoreDisplay.h"
#include "gfx/GxFonts.h"
#include "platform/GxInputCodes.h"
#include "data/GxSystemConfig.h"
#include "base/GxString.h"
#include "data/GxContentBinaryWriter.h"
#include "platform/GxPlatformEvents.h"
#include "script/GxOvinRuntime.h"
#include "sound/GxSoundClock.h"
#include "support/GxCoreDriver.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskManage.h"
#include "task/GxTaskTestSupport.h"

namespace {

// A null display with three controls for tests: its mode switch can be made to fail, it reports
// m_Placement only when that placement's width is positive, and it keeps every placement it is
// asked to restore.
class TestDisplay : public GxNullCoreDisplay {
public:
    // When m_ModeSwitchWorks is false the base display is never asked to switch, so its mode stays
    // where it was.
    bool ChangeScreenMode(int mode) override { return m_ModeSwitchWorks && GxNullCoreDisplay::ChangeScreenMode(mode); }
    bool GetWindowPlacement(GxWindowPlacement& placement) const override
    {
        placement = m_Placement;
        return m_Placement.width > 0;
    }
    void RestoreWindowPlacement(const GxWindowPlacement& placement) override { m_Restored.push_back(placement); }
    bool m_ModeSwitchWorks = true;
    GxWindowPlacement m_Placement;
    std::vector<GxWindowPlacement> m_Restored;
};

// An event source that never yields an event, for RunFrame calls that should see no input.
class NoEvents : public GxEventSource {
public:
    bool Poll(GxPlatformEvent&) override { return false; }
};

// A sequence that asks for another sequence in its first update.
class SwitchingTask : public GxRecordingFolder {
public:
    using GxRecordingFolder::GxRecordingFolder;
    // The base call logs the update before any switch is requested. The switch is requested again
    // on every update while m_SwitchTo is set, so tests clear it once the change has happened.
    int Update(int step, int64_t elapsedUs) override
    {
        GxRecordingFolder::Update(step, elapsedUs);
        if (m_SwitchTo) {
            GetManage()->ChangeSequence(m_SwitchTo, 0);
        }
        return 0;
    }
    GxTaskBase* m_SwitchTo = nullptr;
};

// A sequence that refuses the first close it is asked about.
class RefusingTask : public SwitchingTask {
public:
    using SwitchingTask::SwitchingTask;
    // Returns 1 on the first query and 0 after that. The posted-close test shows that 1 keeps the
    // game running and 0 lets it quit.
    int OnCloseQuery() override { return ++m_Queries == 1 ? 1 : 0; }
    int m_Queries = 0;
};

class GxCoreTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        // The title carries the process id so that test processes running at the same time use
        // different titles. SAVE_TO_MYDOCUMENTS=0 with APP_SAVEDIR=save puts the save folder at
        // save/ inside the game folder, as the start-up test checks.
        WriteFile("system/sysconf.ini", "APP_TITLE=CoreTest" + std::to_string(getpid()) +
                                            "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        m_Core = MakeCore({});
    }

    // A headless core on the test clock; `registerSequences` as in GxCoreOptions.
    std::unique_ptr<GxCore> MakeCore(std::function<void(GxSequenceRegistry&, GxGame&)> registerSequences)
    {
        auto display = std::make_unique<TestDisplay>();
        // The raw pointer is valid only while the returned core owns the display. Each MakeCore
        // call repoints it to the newest display.
        m_Display = display.get();
        GxCoreOptions options;
        options.headless = true;
        options.clock = &m_Clock;
        options.registerSequences = std::move(registerSequences);
        return std::make_unique<GxCore>(std::move(display), options);
    }

    // Under the root task unless a parent is given.
    SwitchingTask* AddSequence(const char* label, std::u16string_view name, GxTaskBase* parent = nullptr)
    {
        // The parent defaults to the root task, so the new sequence becomes a sibling of the
        // engine's own screens.
        auto* sequence =
            new SwitchingTask(parent ? parent : m_Core->GetTaskManage()->GetRootTask(), label, m_Calls, name);
        sequence->MakeSequence();
        sequence->m_ProcessFlags |= GxTaskProcess::kEndOfChain;
        return sequence;
    }

    void Press(uint32_t key)
    {
        // Only type and virtualKey are set, which HandleEvent takes as a single key press.
        GxPlatformEvent event;
        event.type = GxPlatformEventType::KeyDown;
        event.virtualKey = key;
        m_Core->HandleEvent(event);
    }

    GxCallLog m_Calls;
    // The clock starts at 1,000,000 microseconds. Tests advance it by hand so that a known number
    // of steps falls due.
    GxManualFrameClock m_Clock{1000000, 1};
    TestDisplay* m_Display = nullptr;
    std::unique_ptr<GxCore> m_Core;
};

}  // namespace

// The engine's own screens, created in their start-up order; the boot
// screen is asked for.
TEST_F(GxCoreTest, StartupPreparesSaveFolderLogsAndAsksForTheBootSequence)
{
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_EQ(GxGetCore(), m_Core.get());
    EXPECT_EQ(m_Core->GetSaveFolder(), GxUtf8ToUtf16(m_Folder + "/save/"));
    GxTaskManage* manage = m_Core->GetTaskManage();
    // The boot screen is found among the engine's screens, so no missing-sequence message is
    // logged. At this point it is only pending; it is entered at the first frame.
    EXPECT_FALSE(m_Log.Contains(u"遷移先のシーケンスが見つかりません"));
    EXPECT_EQ(manage->GetPendingSequenceName(), u"SeqBoot");
    std::vector<std::u16string> screens;
    // Walks the root's children in sibling order, which the expectation takes as the order the
    // screens were created.
    for (GxTaskBase* task = manage->GetRootTask()->GetFirstChild(); task; task = task->GetNextSibling()) {
        screens.push_back(task->GetTaskName());
    }
    EXPECT_EQ(screens, (std::vector<std::u16string>{u"SeqSystem", u"SeqBoot", u"SeqTitle", u"SeqOpening",
                                                    u"SeqAvgMain", u"SeqSave", u"SeqLoad", u"SeqQuickLoad"}));
    // The game folder has none of its tables, which the error log notes.
    EXPECT_NE(ReadFile("save/error.log"), "");
    EXPECT_TRUE(m_Core->IsInitialized());
    m_Core->Shutdown();
    EXPECT_FALSE(m_Core->IsInitialized());
    m_Core.reset();
    // The global core pointer is found cleared only after the core object is destroyed.
    EXPECT_EQ(GxGetCore(), nullptr);
}

// The core's own fonts: the debug fonts and the configured glyph map sizes
// from start-up, emptied at shutdown, gone with the core.
TEST_F(GxCoreTest, FontsAreSetUpAtStartupAndEmptiedAtShutdown)
{
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_EQ(GxGetFontData(0)->GetName(), u"FONT16SYS");
    EXPECT_EQ(GxGetFontData(1)->GetName(), u"FONT8NUM");
    // These are the defaults, since the fixture's sysconf.ini sets no glyph map sizes.
    const int defaultSizes[GxGDIFontMap::kMapCount] = {11, 15, 23, 24, 22, 38};
    for (int i = 0; i < GxGDIFontMap::kMapCount; ++i) {
        EXPECT_EQ(GxGetGDIFontMap(i)->GetSize(), defaultSizes[i]) << i;
    }
    // Asking for one glyph fills the map's first page, which shutdown must then empty again.
    GxGetGDIFontMap(0)->GetGlyph(u'あ');
    EXPECT_EQ(GxGetGDIFontMap(0)->GetPageCount(), 1u);

    m_Core->Shutdown();
    EXPECT_TRUE(GxGetFontData(0)->GetName().empty());
    EXPECT_EQ(GxGetGDIFontMap(0)->GetPageCount(), 0u);
    // Shutdown empties the fonts but leaves the font objects in place; only destroying the core
    // removes them.
    m_Core.reset();
    EXPECT_EQ(GxGetFontData(0), nullptr);
}

TEST_F(GxCoreTest, RegisteredScreensAreCreatedAtStartupAndTheBootScreenIsEntered)
{
    m_Core.reset();  // one core at a time
    // Only these two screens are registered. The system screen becomes the root's first child, and
    // the boot screen is the one start-up asks for.
    m_Core = MakeCore([this](GxSequenceRegistry& registry, GxGame&) {
        registry.RegisterSystem(u"SeqSystem",
                                [this](GxTaskBase* parent) { return AddSequence("sys", u"SeqSystem", parent); });
        registry.Register(u"SeqBoot", [this](GxTaskBase* parent) { return AddSequence("boot", u"SeqBoot", parent); });
    });
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_FALSE(m_Log.Contains(u"遷移先のシーケンスが見つかりません"));
    GxTaskManage* manage = m_Core->GetTaskManage();
    ASSERT_NE(manage->GetSystemSequence(), nullptr);
    EXPECT_EQ(manage->GetRootTask()->GetFirstChild(), manage->GetSystemSequence());
    EXPECT_EQ(manage->GetPendingSequenceName(), u"SeqBoot");

    GxCoreDriver driver(*m_Core);
    // One step applies the pending change: the boot screen starts and gets its first update in the
    // same frame.
    driver.Step();
    EXPECT_EQ(manage->GetCurrentSequence(), manage->FindTask(u"SeqBoot"));
    ASSERT_GE(m_Calls.size(), 2u);
    EXPECT_EQ(m_Calls[0], "boot:start");
    EXPECT_EQ(m_Calls[1], "boot:update");
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, StartupCreatesTheScriptEngineAndLoadsTheCompiledImage)
{
    GxOvin image;
    // The sample image is serialised in memory and written where start-up looks for compiled
    // scripts. DebugModeFlag=1 in setting.ini must turn on debug mode in the script context.
    GxBuildSampleImage(image);
    GxMemoryFile file;
    GxContentBinaryWriter writer(file.Get());
    ASSERT_TRUE(image.SaveImage(writer));
    WriteFile("bincode/ovincode.zar", file.Bytes());
    WriteFile("setting.ini", "DebugModeFlag=1\n");

    ASSERT_TRUE(m_Core->Startup());
    GxOvinRuntime* script = m_Core->GetScript();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetOvin().FindScript(u"main.txt"), nullptr);
    EXPECT_NE(script->GetOvin().GetExternVariables().Find(u"seen"), nullptr);
    GxOvinWorker& worker = script->GetMainWorker();
    EXPECT_EQ(worker.m_Name, u"MAIN_WORKER");
    EXPECT_NE(worker.FindScriptEntity(u"main.txt"), nullptr);
    // MAIN starts here only because the image holds scripts; without an image the same call fails,
    // as the next test shows.
    EXPECT_TRUE(worker.Start(u"MAIN", nullptr));
    const GxOvinSystemContext& context = script->GetBuiltins().GetContext();
    EXPECT_TRUE(context.debugMode);
    EXPECT_EQ(context.saveFolder, m_Core->GetSaveFolder());
    EXPECT_EQ(context.taskManage, m_Core->GetTaskManage());
    m_Core->Shutdown();
    EXPECT_EQ(m_Core->GetScript(), nullptr);
}

TEST_F(GxCoreTest, StartupWithoutACompiledImageKeepsAnEngineWithoutScripts)
{
    ASSERT_TRUE(m_Core->Startup());
    ASSERT_NE(m_Core->GetScript(), nullptr);
    // Start-up does not fail when the image is missing. It logs the open error and keeps an engine
    // with no scripts.
    EXPECT_TRUE(m_Core->GetScript()->GetOvin().GetScripts().empty());
    EXPECT_FALSE(m_Core->GetScript()->GetMainWorker().Start(u"MAIN", nullptr));
    EXPECT_TRUE(m_Log.Contains(u"File open error or not exist:bincode/ovincode.zar"));
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, SecondStartIsRefusedBeforeTouchingAnything)
{
    ASSERT_TRUE(m_Core->Startup());
    // The save folder is removed and the log cleared after the first start. Any step the second
    // core took toward preparing a save folder would therefore show up again.
    std::filesystem::remove_all(Path("save"));
    m_Log.Clear();
    GxCore second(std::make_unique<GxNullCoreDisplay>(), GxCoreOptions{true, 0, &m_Clock, {}, {}, {}});
    EXPECT_FALSE(second.Startup());
    EXPECT_EQ(second.GetStartupFailure(), u"既に起動中です");
    EXPECT_FALSE(std::filesystem::exists(Path("save")));
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, InstallPathOfAtMost244CharactersStarts)
{
    // Grow the folder name until the install folder (with its "/") has the length wanted.
    for (const size_t wanted : {size_t{244}, size_t{245}}) {
        const std::string base = std::filesystem::current_path().string();
        std::string deep = base + "/";
        // Builds the path so that its length plus the install folder's trailing slash equals
        // wanted. Worked example with a 30-character base: 31 after the slash, 131 after 100
        // letters, 132 with a slash, 232, 233, then min(100, 243-233) = 10 letters reach 243, and
        // the +1 makes 244.
        while (deep.size() + 1 < wanted) {
            deep += std::string(std::min<size_t>(100, wanted - 1 - deep.size()), 'd');
            if (deep.size() + 1 < wanted) {
                deep += "/";
            }
        }
        std::filesystem::create_directories(deep);
        // The core takes the current directory as its install folder. The directory is reset to
        // base at the end of each pass, so the 245-character path is built from the same start.
        std::filesystem::current_path(deep);
        GxCore core(std::make_unique<GxNullCoreDisplay>(), GxCoreOptions{true, 0, &m_Clock, {}, {}, {}});
        testing::internal::CaptureStderr();
        const bool started = core.Startup();
        const std::string shown = testing::internal::GetCapturedStderr();
        // Only the 244-character install path may start. At 245, start-up fails and stderr must
        // contain 245文字.
        EXPECT_EQ(started, wanted == 244) << deep.size() + 1;
        if (started) {
            core.Shutdown();
        } else {
            EXPECT_NE(shown.find("245文字"), std::string::npos) << shown;
        }
        std::filesystem::current_path(base);
    }
}

TEST_F(GxCoreTest, SequenceChangeInStepZeroEndsTheFramesCatchUp)
{
    ASSERT_TRUE(m_Core->Startup());
    GxTaskManage* manage = m_Core->GetTaskManage();
    SwitchingTask* title = AddSequence("title", u"SeqTitle");
    SwitchingTask* main = AddSequence("main", u"SeqAvgMain");
    manage->ChangeSequence(title, 0);
    manage->ApplySequenceChange();
    manage->StartMain();
    m_Core->StepFrame();

    // At 16,667 microseconds per step, this much clock time makes the next frame due four steps.
    m_Clock.Advance(4 * 16667);  // four steps are due
    title->m_SwitchTo = main;
    m_Calls.clear();
    m_Core->StepFrame();
    // The frame still counts the four steps it was due. The change requested in the first step,
    // though, stops it after that step's update and render.
    EXPECT_EQ(m_Core->GetFrameTimer().GetStepCount(), 4);
    EXPECT_EQ(m_Calls, (GxCallLog{"title:update", "title:render"}));

    m_Calls.clear();
    title->m_SwitchTo = nullptr;
    // The change is applied by hand here. In the next frame the old screen ends and the new one
    // starts, then updates and renders once for each of the three due steps.
    manage->ApplySequenceChange();
    manage->StartMain();
    m_Clock.Advance(3 * 16667);
    m_Core->StepFrame();
    EXPECT_EQ(m_Calls, (GxCallLog{"title:end", "main:start", "main:update", "main:render", "main:update",
                                  "main:render", "main:update", "main:render"}));
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, FunctionKeysSwitchModeAndRateUnlessATaskTakesThem)
{
    ASSERT_TRUE(m_Core->Startup());
    SwitchingTask* title = AddSequence("title", u"SeqTitle");
    m_Core->GetTaskManage()->ChangeSequence(title, 0);
    m_Core->GetTaskManage()->ApplySequenceChange();

    // F7, F6 and F5 set the target rate to 10, 30 and 60 frames a second. No task here takes the
    // keys, so the core handles them.
    Press(GxVK::kF7);
    EXPECT_EQ(m_Core->GetFrameTimer().GetTargetFps(), 10);
    Press(GxVK::kF6);
    EXPECT_EQ(m_Core->GetFrameTimer().GetTargetFps(), 30);
    Press(GxVK::kF5);
    EXPECT_EQ(m_Core->GetFrameTimer().GetTargetFps(), 60);

    // F4 toggles the display mode. The player's setting is stored only when the display actually
    // switched, so a failed switch leaves both values unchanged.
    Press(GxVK::kF4);
    EXPECT_EQ(m_Display->GetScreenMode(), 2);
    EXPECT_EQ(m_Core->GetUserState().config.m_ScreenMode, 1);  // remembered as the player's setting
    m_Display->m_ModeSwitchWorks = false;
    Press(GxVK::kF4);
    EXPECT_EQ(m_Display->GetScreenMode(), 2);
    EXPECT_EQ(m_Core->GetUserState().config.m_ScreenMode, 1);
    m_Display->m_ModeSwitchWorks = true;
    // Alt+Enter switches too.
    GxPlatformEvent altEnter;
    altEnter.type = GxPlatformEventType::ToggleFullScreen;
    m_Core->HandleEvent(altEnter);
    EXPECT_EQ(m_Display->GetScreenMode(), 0);
    EXPECT_EQ(m_Core->GetUserState().config.m_ScreenMode, 0);
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, MouseEventsAreMappedAndReleasesNeedAPress)
{
    ASSERT_TRUE(m_Core->Startup());
    SwitchingTask* title = AddSequence("title", u"SeqTitle");
    m_Core->GetTaskManage()->ChangeSequence(title, 0);
    m_Core->GetTaskManage()->ApplySequenceChange();
    m_Calls.clear();

    GxPlatformEvent up;
    up.type = GxPlatformEventType::ButtonUp;
    m_Core->HandleEvent(up);  // no press captured the mouse: ignored
    GxPlatformEvent down;
    down.type = GxPlatformEventType::ButtonDown;
    m_Core->HandleEvent(down);
    m_Core->HandleEvent(down);  // a double click is two presses
    EXPECT_EQ(m_Calls, (GxCallLog{"title:click", "title:click"}));

    GxPlatformEvent close;
    close.type = GxPlatformEventType::CloseRequested;
    // With no screen refusing, a close from the window sets the quit flag within HandleEvent
    // itself.
    m_Core->HandleEvent(close);
    EXPECT_TRUE(m_Core->IsQuitRequested());
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, AClosePostedByTheGameIsAskedAtTheNextPassLikeTheCloseButton)
{
    ASSERT_TRUE(m_Core->Startup());
    // Built by hand like AddSequence, but as a RefusingTask so its close query can refuse.
    auto* title = new RefusingTask(m_Core->GetTaskManage()->GetRootTask(), "title", m_Calls, u"SeqTitle");
    title->MakeSequence();
    title->m_ProcessFlags |= GxTaskProcess::kEndOfChain;
    m_Core->GetTaskManage()->ChangeSequence(title, 0);
    GxCoreDriver driver(*m_Core);
    driver.Step(2);
    // A posted request is only queued. The next pass asks the screens once, and a refusal uses up
    // the request instead of repeating it.
    m_Core->PostCloseRequest();
    EXPECT_EQ(title->m_Queries, 0) << "not before the next pass";
    driver.Step(1);
    EXPECT_EQ(title->m_Queries, 1);
    EXPECT_FALSE(m_Core->IsQuitRequested()) << "the tree refused";
    driver.Step(1);
    EXPECT_EQ(title->m_Queries, 1) << "asked once per post";
    // The second query gets 0 from RefusingTask, so this time the quit goes through.
    m_Core->PostCloseRequest();
    driver.Step(1);
    EXPECT_TRUE(m_Core->IsQuitRequested());
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, TimersFollowTheFrameClockAndTheSeedComesFromTheOptions)
{
    GxCoreOptions options;
    options.headless = true;
    options.clock = &m_Clock;
    // The seed reaches the script builtins' context unchanged.
    options.randomSeed = 1234;
    m_Core.reset();
    m_Core = std::make_unique<GxCore>(std::make_unique<TestDisplay>(), options);
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_EQ(m_Core->GetScript()->GetBuiltins().GetContext().randomSeed, 1234u);
    // The sound clock reads the core's frame clock in milliseconds: 5,000,000 microseconds later
    // it is exactly 5000 ms further on.
    const uint32_t before = GxSoundNowMs();
    EXPECT_EQ(before, static_cast<uint32_t>(m_Clock.PeekUs() / 1000));
    m_Clock.Advance(5000000);
    EXPECT_EQ(GxSoundNowMs() - before, 5000u);
    m_Core->Shutdown();
}

TEST_F(GxCoreTest, ScriptedCloseEndsTheRunAfterItsFrame)
{
    ASSERT_TRUE(m_Core->Startup());
    SwitchingTask* title = AddSequence("title", u"SeqTitle");
    m_Core->GetTaskManage()->ChangeSequence(title, 0);
    GxCoreDriver driver(*m_Core);
    driver.Step(2);
    m_Calls.clear();
    driver.Close();
    // Five steps are asked for after the close, but only one more frame runs: the two before plus
    // the pass that saw the close make three.
    driver.Step(5);
    EXPECT_TRUE(m_Core->IsQuitRequested());
    // The pass that saw the close still ran its frame.
    EXPECT_EQ(m_Core->GetFrameCount(), 3);
    EXPECT_EQ(m_Calls, (GxCallLog{"title:update", "title:render"}));
    m_Core->Shutdown();
}

// The window opens where the player left it: its place goes to a file of its
// own beside the settings at shutdown and comes back at the next start.
TEST_F(GxCoreTest, TheWindowsSizeAndPlaceAreKeptBesideTheSettings)
{
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_TRUE(m_Display->m_Restored.empty());  // the first run has none
    // The fields are x, y, width, height and maximized: a window partly off the left edge, 640 by
    // 1000, maximized. Its positive width makes TestDisplay report it at shutdown.
    m_Display->m_Placement = {-40, 25, 640, 1000, true};
    m_Core->Shutdown();
    // The placement is written to save/window.ini as one key=value line per field.
    EXPECT_EQ(ReadFile("save/window.ini"), "x=-40\ny=25\nwidth=640\nheight=1000\nmaximized=1\n");
    m_Core.reset();

    m_Core = MakeCore({});
    ASSERT_TRUE(m_Core->Startup());
    // The second start reads the file back and restores the placement exactly once, with every
    // field intact.
    ASSERT_EQ(m_Display->m_Restored.size(), 1u);
    const GxWindowPlacement& restored = m_Display->m_Restored[0];
    EXPECT_EQ(restored.x, -40);
    EXPECT_EQ(restored.y, 25);
    EXPECT_EQ(restored.width, 640);
    EXPECT_EQ(restored.height, 1000);
    EXPECT_TRUE(restored.maximized);
    m_Core->Shutdown();
}

// Read marks and unlocks reach the disk while the game runs, not only at its
// end: at a change of screen at once, otherwise within 30 s of play.
TEST_F(GxCoreTest, PermanentDataIsWrittenAtAScreenChangeOrWithinThirtySeconds)
{
    // Screens of the test's own, which change only when it says.
    m_Core = MakeCore([](GxSequenceRegistry&, GxGame&) {});
    ASSERT_TRUE(m_Core->Startup());
    NoEvents events;
    GxUserState& state = m_Core->GetUserState();
    const std::u16string path = m_Core->GetSaveFolder() + u"permanent.dat";
    // Reads the file afresh on each call and falls back to an empty record when it cannot be
    // loaded, so an unwritten file reads as nothing set.
    auto onDisk = [&] {
        GxUserDataPerman read;
        return read.Load(path, nullptr) ? read : GxUserDataPerman{};
    };
    m_Core->RunFrame(events);
    state.perman.SetMessageRead(u"main", 3);
    // Worked timing: 100 ms short of kIntervalUs the mark is still only in memory. The next 200 ms
    // puts the clock 100 ms past the interval, and the following frame writes it.
    m_Clock.Advance(GxPermanentFileKeeper::kIntervalUs - 100000);
    m_Core->RunFrame(events);
    EXPECT_FALSE(onDisk().IsMessageRead(u"main", 3)) << "written before its time";
    m_Clock.Advance(200000);
    m_Core->RunFrame(events);
    EXPECT_TRUE(onDisk().IsMessageRead(u"main", 3));

    state.perman.SetCGShown(u"ev_comet");
    // A screen change writes the new mark in that same frame, without waiting out the interval.
    m_Core->GetTaskManage()->ChangeSequence(AddSequence("title", u"SeqTitle"), 0);
    m_Core->RunFrame(events);
    EXPECT_TRUE(onDisk().IsCGShown(u"ev_comet"));
    m_Core->Shutdown();
}

// A core that shows no notices in a dialog (tools, tests), or a game with no
// user dialog to show them in, tells of a new save folder on standard error
// and in the error log.
TEST_F(GxCoreTest, ANewSaveFolderIsToldOnStandardErrorWhenNoDialogCanShowIt)
{
    // Stderr is captured around start-up because this headless core has no dialog to show the
    // notice in.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_Core->Startup());
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("インストールフォルダにセーブフォルダ[save]を作成しました。"), std::string::npos) << shown;
    m_Core->Shutdown();
    m_Core.reset();
    // A returning player is told nothing.
    m_Core = MakeCore({});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_Core->Startup());
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("セーブフォルダ"), std::string::npos);
    m_Core->Shutdown();
}
