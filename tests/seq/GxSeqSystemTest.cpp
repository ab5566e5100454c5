// The system sequence on a core beside the adventure screen: the quit dialog
// on Escape and the close button, the user dialog's buttons and the script's
// "dlg", the modal level that keeps the screen below from reacting, the
// music ducking under voices and the developer's dumps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "GxAdventureCore.h"
#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "base/GxString.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "platform/GxInputCodes.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqSystem.h"
#include "sound/GxSound.h"
#include "sound/GxSoundTestFiles.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

// Centres the dialog on a 1024 by 768 screen: (1024 − 400) / 2 = 312 and (768 − 200) / 2 = 284.
// The user dialog test expects these values from GetPos.
constexpr int kDialogWidth = 400;
constexpr int kDialogHeight = 200;
// The same sizes make the button pictures and feed the placement formula in the user dialog test,
// so changing one without the other breaks that test.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 40;
constexpr float kDialogLeft = (1024 - kDialogWidth) / 2;
constexpr float kDialogTop = (768 - kDialogHeight) / 2;

// The module table, tab-separated with CRLF rows after a '#' header. Both dialogs draw the "dlg"
// picture and every dialog button draws the "btn" picture, all from the ui_common set built in
// SetUp. tip_help names no image set.
const char* const kModules =
    "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\tClientWidth\t"
    "ClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n"
    "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t20\t20\t900\t150\t0\t3\t0\r\n"
    "2\t18\tbutton\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "3\t17\tdlg_shutdown\tui_common\tdlg\t0\t0\t20\t40\t360\t40\t0\t3\t0\r\n"
    "4\t17\tdlg_user\tui_common\tdlg\t0\t0\t20\t40\t360\t40\t0\t3\t0\r\n"
    "5\t18\tbtn_yes\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "6\t18\tbtn_no\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "7\t18\tbtn_ok\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "8\t18\tbtn_cancel\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "9\t45\ttip_help\t\t\t0\t0\t0\t0\t0\t0\t0\t1\t0\r\n";

// Places the message window inside the adventure screen's UI folder and btn_hide inside the
// window. btn_hide's AutoHelpTime of 500 and its Descript "Hide" are what the tip test waits for
// and reads back.
const char* const kLayout =
    "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\tTop\tOrderZ\t"
    "GroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n"
    "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t568\t9000\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "2\t$MESWIN:SeqAvgMain\t0\tbutton\tbtn_hide\t0\t1\t1\t1\t400\t100\t1\t0\t\t\t0\t0\t0\t500\tHide\r\n";

// START declares $r as -1 so ScriptVariable can find it. ASK opens a dialog with button set 3, the
// yes and no pair, and keeps the answer in $r. TWICE calls dlg back to back for the refusal test.
const char* const kScript =
    "*START\n"
    "# GLOBAL INGAME $r = -1\n"
    "# end()\n"
    "*ASK\n"
    "# dlg(\"Go on?\", 3)\n"
    "# $r = getdialogresult()\n"
    "# end()\n"
    "*TWICE\n"
    "# dlg(\"First\")\n"
    "# dlg(\"Second\")\n";

// Builds a game folder, starts an adventure core on it and keeps the system and adventure
// sequences at hand; every test runs on a fresh core made in SetUp.
class GxSeqSystemTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        // All files must be in place before the core starts below, since it reads them. The
        // process id in APP_TITLE keeps the titles of concurrently running test processes apart.
        WriteFile("system/sysconf.ini",
                  "APP_TITLE=SeqSystemTest" + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        const std::string utf8 = "\xEF\xBB\xBF";
        WriteFile("data/db_uimodule.txt", utf8 + kModules);
        WriteFile("data/db_uilayout.txt", utf8 + kLayout);
        WriteFile("cg/ui/win.png", GxSolidPng(0xFF202040, 1000, 190));
        WriteFile("uisrc/btn_off.png", GxSolidPng(kOffColor, kButtonWidth, kButtonHeight));
        WriteFile("uisrc/btn_on.png", GxSolidPng(kOnColor, kButtonWidth, kButtonHeight));
        WriteFile("uisrc/btn_over.png", GxSolidPng(kOverColor, kButtonWidth, kButtonHeight));
        WriteFile("uisrc/dlg.png", GxSolidPng(0xFF303030, kDialogWidth, kDialogHeight));
        WriteFile("uisrc/imageset.txt", "btn_off.png\nbtn_on.png\nbtn_over.png\ndlg.png\n");
        // An empty file, so the uigis folder exists before the set is built into it.
        WriteFile("uigis/keep", "");
        std::string error;
        // Under the name of the set the engine loads at start-up, so the
        // adventure screen's button has its picture from the first frame.
        ASSERT_TRUE(GxNcBuildImageSetFiles(u"uisrc", u"uigis/ui_common.gis", GxNcBuildOptions(), false, error))
            << error;
        WriteFile("scripts/main.txt", kScript);
        // The release fixture's DebugMode gives an empty file here, so the developer keys stay off
        // there.
        WriteFile("setting.ini", DebugMode() ? "DebugModeFlag=1\n" : "");
        m_Core = GxStartAdventureCore(m_Clock, true);
        ASSERT_NE(m_Core, nullptr);
        m_Driver = std::make_unique<GxCoreDriver>(*m_Core);
        m_System = GxFindSeqSystem(Manage());
        ASSERT_NE(m_System, nullptr);
        // Null if the task under the adventure screen's name is not a GxSeqAvgMain, which the
        // assertion catches.
        m_Screen = dynamic_cast<GxSeqAvgMain*>(Manage().FindTask(GxAvgMainNames::kSequence));
        ASSERT_NE(m_Screen, nullptr);
        // Lets the core run three frames before the test body begins.
        m_Driver->Step(3);
    }

    // Called from SetUp, not from a constructor, so a subclass's override is the one that takes
    // effect.
    virtual bool DebugMode() const { return true; }

    void TearDown() override
    {
        // The driver was built on a reference to the core, so it goes first.
        m_Driver.reset();
        m_Core.reset();
        GxGameFolderTest::TearDown();
    }

    GxTaskManage& Manage() { return *m_Core->GetTaskManage(); }
    GxTaskUIBase& Dialog(std::u16string_view name) { return *dynamic_cast<GxTaskUIBase*>(Manage().FindTask(name)); }
    // The buttons of both dialogs have names of their own.
    GxTaskUIBase* DialogButton(std::u16string_view name, int index = 0)
    {
        // The owning dialog comes from the prefix: "btn_dlguser_no" is looked for in dlg_user,
        // while "btn_dlgshutdown_yes" or any other name is looked for in dlg_shutdown.
        const std::u16string_view dialog = name.starts_with(u"btn_dlguser") ? u"dlg_user" : u"dlg_shutdown";
        // The index tells apart two buttons of one name, such as btn_dlguser_ok 0 and 1. The
        // result is null when no such widget is found or when it is not a GxTaskUIBase.
        return dynamic_cast<GxTaskUIBase*>(Dialog(dialog).FindTaskLocal(name, index));
    }
    // Clicks the middle of a widget where it stands on the screen.
    void ClickOn(const GxTaskUIBase& widget)
    {
        // Uses the world position, since GetPos of a dialog button is relative to its dialog, as
        // the placement test shows.
        const GxVec4 at = widget.GetWorldPos();
        m_Driver->Click(at.x + static_cast<float>(widget.GetContentWidth()) / 2,
                        at.y + static_cast<float>(widget.GetContentHeight()) / 2);
        // Two frames, so the click is handled before the caller checks its effect.
        m_Driver->Step(2);
    }
    std::string ReadSaveFile(const char* file)
    {
        // A missing file leaves the stream failed and the result empty, which the release test
        // relies on.
        std::ifstream in(GxUtf16ToUtf8(m_Core->GetSaveFolder()) + file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    int64_t ScriptVariable(const char16_t* name)
    {
        GxOvinVariableSet* set = m_Core->GetScript()->GetMainWorker().FindVariable(name);
        // Returns -100 when the variable does not exist, a value none of the script's assignments
        // produce.
        return set ? set->m_Value.GetInt64() : -100;
    }
    void RunLabel(const char16_t* label)
    {
        // Starts the main worker at the label and runs two frames of it.
        ASSERT_TRUE(m_Core->GetScript()->GetMainWorker().Start(label, nullptr));
        m_Driver->Step(2);
    }

    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
    std::unique_ptr<GxCoreDriver> m_Driver;
    // Not owned here: both point at tasks inside the core and are used only while m_Core lives.
    GxSeqSystem* m_System = nullptr;
    GxSeqAvgMain* m_Screen = nullptr;
};

TEST_F(GxSeqSystemTest, EscapeOpensAndClosesTheQuitDialogUnlessTheWindowIsHidden)
{
    EXPECT_FALSE(m_System->IsShutdownDialogOpen()) << "suspended at start";
    m_Driver->Key(GxVK::kEscape);
    m_Driver->Step(2);
    EXPECT_TRUE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(m_System->GetShutdownDialogKind(), u"EXITGAME");
    // One open dialog raises the modal level by one; closing it brings the level back to 0.
    EXPECT_EQ(Manage().GetModalLevel(), 1);

    m_Driver->Key(GxVK::kEscape);
    m_Driver->Step(2);
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(Manage().GetModalLevel(), 0);

    // Set directly. With the window hidden, Escape neither opens the dialog nor shows the window
    // again.
    m_Screen->PlayModes().hideMode = true;
    m_Driver->Key(GxVK::kEscape);
    m_Driver->Step(2);
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_TRUE(m_Screen->PlayModes().hideMode);

    // Opened some other way, the dialog shows the window again.
    m_System->OpenShutdownDialog();
    EXPECT_FALSE(m_Screen->PlayModes().hideMode);
}

TEST_F(GxSeqSystemTest, TheSecondCloseOfTheWindowQuitsWithoutAnAnswer)
{
    // The first close of the window only opens the quit dialog. A second close while it is open
    // requests the quit within a single frame, without the dialog being answered.
    m_Driver->Close();
    m_Driver->Step(2);
    EXPECT_TRUE(m_System->IsShutdownDialogOpen());
    EXPECT_FALSE(m_Core->IsQuitRequested());
    m_Driver->Close();
    m_Driver->Step(1);
    EXPECT_TRUE(m_Core->IsQuitRequested());
}

TEST_F(GxSeqSystemTest, SpaceDoesNotHideTheWindowWhileTheQuitDialogIsOpen)
{
    m_System->OpenShutdownDialog();
    // Space, which the screen would otherwise use to hide the window, is held back while the
    // dialog is open.
    m_Driver->Key(GxVK::kSpace);
    m_Driver->Step(2);
    EXPECT_FALSE(m_Screen->PlayModes().hideMode);
    EXPECT_TRUE(m_System->IsShutdownDialogOpen());
}

// Leaving a screen closes an open system dialog, silently, and lowers the
// modal level it raised; a closed dialog lowers nothing.
TEST_F(GxSeqSystemTest, LeavingAScreenClosesTheOpenDialogOnly)
{
    // Read rather than assumed to be 0, so the check holds whatever level the core starts at.
    const int levelBefore = Manage().GetModalLevel();
    m_System->OpenShutdownDialog();
    ASSERT_GT(Manage().GetModalLevel(), levelBefore);
    auto* next = new GxTestScreen(Manage().GetRootTask(), u"SeqNext", m_Core->GetGame());
    // The change is applied at once, without a frame, so the dialog must close inside the change
    // itself rather than in a later update.
    Manage().ChangeSequence(next, 0);
    Manage().ApplySequenceChange();
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_EQ(Manage().GetModalLevel(), levelBefore);
}

TEST_F(GxSeqSystemTest, NoClosesTheQuitDialogAndYesClosesTheWindow)
{
    m_System->OpenShutdownDialog();
    // Fetched once and used again after the dialog reopens, so the test relies on the button tasks
    // outliving a close.
    GxTaskUIBase* yes = DialogButton(u"btn_dlgshutdown_yes");
    GxTaskUIBase* no = DialogButton(u"btn_dlgshutdown_no");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    ClickOn(*no);
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_EQ(Manage().GetModalLevel(), 0);
    EXPECT_FALSE(m_Core->IsQuitRequested());

    m_System->OpenShutdownDialog();
    ClickOn(*yes);
    EXPECT_TRUE(m_Core->IsQuitRequested());
}

TEST_F(GxSeqSystemTest, TheUserDialogShowsTheButtonsOfItsSetWhereTheFormulaPutsThem)
{
    // Worked for the sizes above: pairLeft = (400 − 200 − 32) / 2 = 84, pairRight = 84 + 100 + 32
    // = 216, single = (400 − 100) / 2 = 150 and top = 200 − 40 − 40 = 120, all relative to the
    // dialog.
    const int pairLeft = (kDialogWidth - 2 * kButtonWidth - 32) / 2;
    const int pairRight = pairLeft + kButtonWidth + 32;
    const int single = (kDialogWidth - kButtonWidth) / 2;
    const int top = kDialogHeight - kButtonHeight - 40;
    struct Shown {
        const char16_t* name;
        int index;
        int x;
    };
    // Sets 1 and 7 show only the second btn_dlguser_ok, centred. Set 2 shows the ok and cancel
    // pair, and set 3 shows the yes and no pair.
    const struct {
        int set;
        std::vector<Shown> shown;
    } cases[] = {
        {1, {{u"btn_dlguser_ok", 1, single}}},
        {2, {{u"btn_dlguser_ok", 0, pairLeft}, {u"btn_dlguser_cancel", 0, pairRight}}},
        {3, {{u"btn_dlguser_yes", 0, pairLeft}, {u"btn_dlguser_no", 0, pairRight}}},
        {7, {{u"btn_dlguser_ok", 1, single}}},
    };
    // Every button of the user dialog; counting the visible ones catches any button shown beyond
    // those of the set.
    const std::pair<const char16_t*, int> all[] = {{u"btn_dlguser_yes", 0}, {u"btn_dlguser_no", 0},
                                                   {u"btn_dlguser_ok", 0}, {u"btn_dlguser_cancel", 0},
                                                   {u"btn_dlguser_ok", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        m_System->OpenUserDialog(u"RETURNTITLE", u"Back to the title?", c.set);
        EXPECT_EQ(m_System->GetUserDialogKind(), u"RETURNTITLE");
        const GxTaskUIBase& dialog = Dialog(u"dlg_user");
        EXPECT_EQ(dialog.GetText(), u"Back to the title?");
        EXPECT_EQ(dialog.GetPos().x, kDialogLeft);
        EXPECT_EQ(dialog.GetPos().y, kDialogTop);
        // The user dialog is expected at modal priority 0xFFFFFF.
        EXPECT_EQ(dialog.GetModalPriority(), 0xFFFFFF);
        int visible = 0;
        for (const auto& [name, index] : all) {
            visible += DialogButton(name, index)->IsVisible() ? 1 : 0;
        }
        EXPECT_EQ(visible, static_cast<int>(c.shown.size()));
        for (const Shown& shown : c.shown) {
            const GxTaskUIBase* button = DialogButton(shown.name, shown.index);
            EXPECT_TRUE(button->IsVisible()) << GxUtf16ToUtf8(shown.name);
            EXPECT_EQ(button->GetPos().x, shown.x) << GxUtf16ToUtf8(shown.name);
            EXPECT_EQ(button->GetPos().y, top) << GxUtf16ToUtf8(shown.name);
        }
        // Closed before the next case, so each set opens on a dialog with no modal level left
        // over.
        m_System->CloseUserDialog(false);
        EXPECT_EQ(Manage().GetModalLevel(), 0);
    }
}

TEST_F(GxSeqSystemTest, NothingBelowAnOpenDialogReactsButTheUserDialogAlwaysDoes)
{
    // btn_hide lives in the message window and is found there by name with index 0.
    auto* hide = dynamic_cast<GxTaskUIBase*>(m_Screen->MessageWindow()->FindTaskLocal(u"btn_hide", 0));
    ASSERT_NE(hide, nullptr);
    // A line shows the message window and its buttons.
    m_Screen->StartMessage(u"Hello.", false, false, false);
    m_Driver->Step(1);
    // The hide button reacts before the dialog opens, so its refusal afterwards is due to the
    // dialog.
    ASSERT_TRUE(hide->CanReact());
    m_System->OpenShutdownDialog();
    EXPECT_FALSE(hide->CanReact());
    ClickOn(*hide);
    EXPECT_FALSE(m_Screen->PlayModes().hideMode) << "the button under the dialog did not react";
    m_Driver->Key(GxVK::kSpace);
    m_Driver->Step(2);
    EXPECT_FALSE(m_Screen->PlayModes().hideMode) << "nor did the screen's keys";

    // A screen's question over the quit dialog: level 2, and its buttons
    // still answer.
    m_System->OpenUserDialog(GxSeqSystem::kScriptDialogKind, u"Sure?", GxSeqSystem::kYesNo);
    EXPECT_EQ(Manage().GetModalLevel(), 2);
    // Preset to -1 so that the no button's write of 0 can be seen.
    m_Core->GetUserState().data.m_LastDialogResult = -1;
    ClickOn(*DialogButton(u"btn_dlguser_no"));
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_Core->GetUserState().data.m_LastDialogResult, 0);
    // Closing the upper dialog lowers the level by one only. The quit dialog stays open and the
    // hide button stays blocked.
    EXPECT_EQ(Manage().GetModalLevel(), 1);
    EXPECT_TRUE(m_System->IsShutdownDialogOpen());

    m_System->CloseShutdownDialog(false);
    ClickOn(*hide);
    EXPECT_TRUE(m_Screen->PlayModes().hideMode) << "with no dialog open the button reacts again";
}

TEST_F(GxSeqSystemTest, AScreensOwnUserDialogIsLeftToTheScreen)
{
    // This kind is not the script's. Clicking yes leaves the dialog open and the result at -1,
    // unlike the script's kind above, where no closed the dialog and wrote 0.
    m_System->OpenUserDialog(u"LOADCONFIRM", u"Load?", GxSeqSystem::kYesNo);
    m_Core->GetUserState().data.m_LastDialogResult = -1;
    ClickOn(*DialogButton(u"btn_dlguser_yes"));
    EXPECT_TRUE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_Core->GetUserState().data.m_LastDialogResult, -1);
}

TEST_F(GxSeqSystemTest, DlgHoldsTheScriptUntilThePlayerAnswers)
{
    const struct {
        const char16_t* button;
        int64_t answer;
    } cases[] = {{u"btn_dlguser_yes", 1}, {u"btn_dlguser_no", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(GxUtf16ToUtf8(c.button));
        // Taken afresh on each pass: the second pass starts from the 1 the first one left.
        const int64_t before = ScriptVariable(u"r");
        RunLabel(u"ASK");
        EXPECT_TRUE(m_System->IsUserDialogOpen());
        EXPECT_EQ(m_System->GetUserDialogKind(), u"USERDIALOG");
        EXPECT_EQ(Dialog(u"dlg_user").GetText(), u"Go on?");
        // Ten frames without an answer leave $r as it was, because the script waits in dlg.
        m_Driver->Step(10);
        EXPECT_EQ(ScriptVariable(u"r"), before) << "the script waits for the answer";
        ClickOn(*DialogButton(c.button));
        EXPECT_FALSE(m_System->IsUserDialogOpen());
        EXPECT_EQ(ScriptVariable(u"r"), c.answer);
    }
}

TEST_F(GxSeqSystemTest, DlgRefusesASecondDialogWhileOneIsOpen)
{
    m_System->OpenUserDialog(u"INITCONF", u"Reset?", GxSeqSystem::kYesNo);
    // Set to 1 so that the refused dlg's clearing to 0 shows.
    m_Core->GetUserState().data.m_LastDialogResult = 1;
    // The adventure screen runs no script under a dialog; a script that
    // runs anyway meets the refusal.
    GxOvinRuntime& runtime = *m_Core->GetScript();
    ASSERT_TRUE(runtime.GetMainWorker().Start(u"TWICE", nullptr));
    // Runs the worker by hand, statement by statement, with no frame stepping. It stops after five
    // statements or as soon as Run returns false.
    for (int statement = 0; statement < 5 && runtime.GetMainWorker().Run(&runtime.GetBuiltins()); ++statement) {
    }
    // The refusal is logged with this text, and the dialog of kind INITCONF stays open.
    EXPECT_TRUE(m_Log.Contains(u"dlg:ダイアログは二重に開けません"));
    EXPECT_EQ(m_System->GetUserDialogKind(), u"INITCONF");
    EXPECT_EQ(m_Core->GetUserState().data.m_LastDialogResult, 0) << "cleared before the refusal";
}

TEST_F(GxSeqSystemTest, LeavingTheScreenClosesBothDialogs)
{
    // A bare sequence to leave to; ChangeSequence takes it, and the two steps apply the change.
    auto* other = new GxSeqBase(Manage().GetRootTask(), u"SeqOther", m_Core->GetGame().Databases());
    m_System->OpenShutdownDialog();
    m_System->OpenUserDialog(u"RETURNTITLE", u"Back?", GxSeqSystem::kYesNo);
    // The quit dialog and the user dialog over it, one level each.
    ASSERT_EQ(Manage().GetModalLevel(), 2);
    ASSERT_TRUE(Manage().ChangeSequence(other, 0));
    m_Driver->Step(2);
    EXPECT_EQ(Manage().GetCurrentSequence(), other);
    EXPECT_FALSE(m_System->IsShutdownDialogOpen());
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_EQ(Manage().GetModalLevel(), 0);
}

TEST_F(GxSeqSystemTest, AVoiceDucksTheMusicByFourAFrameAndItComesBack)
{
    // A voice far longer than the test, so it plays throughout.
    const GxSoundFormat format = GxSoundFormatPcm(1, 22050, 16);
    // 22050 × 2 × 60 bytes of silence: sixty seconds of mono 16-bit sound at 22050 Hz.
    WriteFile("voices/long.wav", GxTestWav(format, std::string(22050 * 2 * 60, '\0')));
    ASSERT_EQ(GxSoundGetDuck(), 100);
    ASSERT_TRUE(GxSoundPlay(8, u"voices/long.wav", 0, 0, 0, 0, 0, 0));
    m_Driver->Step(1);
    // The level drops by 4 each frame while the voice plays: 100 − 4 = 96 after one frame and 100
    // − 4 × 6 = 76 after six. It reaches 0 after 25 frames and stays there.
    EXPECT_EQ(GxSoundGetDuck(), 96);
    m_Driver->Step(5);
    EXPECT_EQ(GxSoundGetDuck(), 76);
    m_Driver->Step(30);
    EXPECT_EQ(GxSoundGetDuck(), 0) << "stays at 0 once there";

    GxSoundStop(8);
    m_Driver->Step(10);
    // The level rises by 4 each frame once the voice stops: 0 + 4 × 10 = 40. After 20 more frames
    // the 120 it would reach stops at 100.
    EXPECT_EQ(GxSoundGetDuck(), 40);
    m_Driver->Step(20);
    EXPECT_EQ(GxSoundGetDuck(), 100);
}

TEST_F(GxSeqSystemTest, DebugKeysDumpTheVariablesAndSwitchTheConsole)
{
    m_Driver->Key(GxVK::kF1);
    // F1 and F2 together, followed by three frames, produce both dump files.
    m_Driver->Key(GxVK::kF2);
    m_Driver->Step(3);
    for (const char* file : {"vardump.txt", "vardump_extern.txt"}) {
        const std::string bytes = ReadSaveFile(file);
        ASSERT_GT(bytes.size(), 2u) << file;
        // Each file starts with the UTF-16LE byte order mark FF FE.
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "UTF-16LE with its mark";
        const std::string header = "S\0e\0q\0u\0e\0n\0c\0e\0:\0S\0e\0q\0A\0v\0g\0M\0a\0i\0n\0(\0" "0\0,\0" "0\0)\0:\0";
        EXPECT_EQ(bytes.substr(2, header.size()), header) << file;
    }
    // The log names each dump file.
    EXPECT_TRUE(m_Log.Contains(u"vardump.txtに通常変数をダンプしました"));
    EXPECT_TRUE(m_Log.Contains(u"vardump_extern.txtに永続&広域変数をダンプしました"));

    // F8 switches the debug console on from off.
    ASSERT_FALSE(m_Core->GetSystemConfig()->IsDebugConsole());
    m_Driver->Key(GxVK::kF8);
    m_Driver->Step(2);
    EXPECT_TRUE(m_Core->GetSystemConfig()->IsDebugConsole());
}

// The same fixture with an empty setting.ini, so the core runs outside debug mode.
class GxSeqSystemReleaseTest : public GxSeqSystemTest {
protected:
    bool DebugMode() const override { return false; }
};

TEST_F(GxSeqSystemReleaseTest, TheDeveloperKeysDoNothingOutsideDebugMode)
{
    m_Driver->Key(GxVK::kF1);
    m_Driver->Key(GxVK::kF8);
    m_Driver->Step(3);
    // No dump file is written, so ReadSaveFile returns an empty string.
    EXPECT_TRUE(ReadSaveFile("vardump.txt").empty());
    EXPECT_FALSE(m_Core->GetSystemConfig()->IsDebugConsole());
}

TEST_F(GxSeqSystemTest, AHoveredWidgetShowsItsTipInTheTipHelp)
{
    auto* hide = dynamic_cast<GxTaskUIBase*>(m_Screen->MessageWindow()->FindTaskLocal(u"btn_hide", 0));
    ASSERT_NE(hide, nullptr);
    m_Screen->StartMessage(u"Hello.", false, false, false);
    m_Driver->Step(1);
    auto* tip = dynamic_cast<GxTaskUIBase*>(Manage().FindTask(u"tip_help"));
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsRunning()) << "suspended at start";
    const GxVec4 at = hide->GetWorldPos();
    // Ten pixels in from the corner of btn_hide, which is inside the button.
    m_Driver->Move(at.x + 10, at.y + 10);
    // Twenty frames is under the button's AutoHelpTime; 35 frames in all is past it.
    m_Driver->Step(20);
    EXPECT_FALSE(tip->IsRunning()) << "a third of a second is not yet the tip time";
    m_Driver->Step(15);
    EXPECT_TRUE(tip->IsRunning());
    EXPECT_EQ(tip->GetText(), u"Hide");
    // The tip is expected at order Z 17000.
    EXPECT_EQ(tip->GetOrderZ(), 17000.0f);
}

} // namespace
