// The save, load and quick-load screens on a core with the system sequence
// and the adventure screen: slot places and files by page, the marker on
// the slot saved last, the confirmation dialogs, loads that restore the
// game or, failing, leave it and tell the player, the back button, the
// quick load's wait, and the player's files kept aside when they fail to
// load at start-up.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "GxAdventureGameTest.h"
#include "GxTestScreens.h"
#include "app/GxFrameTimer.h"
#include "base/GxString.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "platform/GxInputCodes.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqLoad.h"
#include "seq/GxSeqQuickLoad.h"
#include "seq/GxSeqSave.h"
#include "seq/GxSeqSystem.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

const char* const kModules =
    "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t20\t20\t900\t150\t0\t3\t0\r\n"
    "2\t11\ttip_namewindow\tcg/ui/\twin\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n"
    "3\t21\tbtn_select0\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n"
    "4\t17\tdlg_shutdown\tui_common\tdlg\t0\t0\t20\t40\t360\t40\t0\t3\t0\r\n"
    "5\t17\tdlg_user\tui_common\tdlg\t0\t0\t20\t40\t360\t40\t0\t3\t0\r\n"
    "6\t18\tbtn_yes\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "7\t18\tbtn_no\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "8\t18\tbtn_ok\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "9\t18\tbtn_cancel\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "10\t19\tpage\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "11\t18\tplate\tui_common\tplate\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "12\t18\tback\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "13\t15\tnew\tui_common\tnew\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n";

// The page buttons, plates, back button and marker of one screen.
std::string ScreenLayout(const std::string& screen, int& id)
{
    // Rows are tab-separated and end in CRLF, like the module table; the marker row below depends
    // on the visible column.
    std::string rows;
    // Appends one layout row and advances the shared id, so the rows of both screens get
    // consecutive ids; the screen name becomes the row's "$UI:" folder that Widget later searches,
    // and index tells apart the eight plates that share one name.
    const auto row = [&](const std::string& module, const std::string& name, int index, int visible, int x, int y) {
        rows += std::to_string(id++) + "\t$UI:" + screen + "\t0\t" + module + "\t" + name + "\t" + std::to_string(index) +
                "\t1\t" + std::to_string(visible) + "\t1\t" + std::to_string(x) + "\t" + std::to_string(y) +
                "\t100\t0\t\t\t0\t0\t0\t-1\t\r\n";
    };
    // Ten page buttons named b01 to b09 and then b10, 50 apart on one row: b01 at x 40, b04 at
    // 190, b10 at 490.
    for (int k = 1; k <= 10; ++k) {
        row("page", (k < 10 ? "b0" : "b") + std::to_string(k), 0, 1, 40 + 50 * (k - 1), 96);
    }
    // Eight plates in two columns of four: i / 4 picks the column (x 40 or 524) and i % 4 the row
    // (y 140, 271, 402 or 533), so plate 5 sits at 524, 271, in the second column and second row.
    for (int i = 0; i < 8; ++i) {
        row("plate", "btn_fileplate", i, 1, (i / 4) * 484 + 40, (i % 4) * 131 + 140);
    }
    row("back", "btn_back", 0, 1, 824, 690);
    // The marker row starts hidden (visible 0); the tests expect it shown only over the slot saved
    // last on the current page.
    row("new", "tip_new", 0, 0, 446, 151);
    return rows;
}

std::string Layout()
{
    std::string rows =
        "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t568\t9000\t0\t\t\t0\t0\t0\t-1\t\r\n"
        "2\t$UI:SeqAvgMain\t0\ttip_namewindow\t$NAMEWIN:SeqAvgMain\t-1\t1\t0\t1\t40\t520\t9010\t0\t\t\t0\t0\t0\t-1\t\r\n";
    // Ids 1 and 2 are the message and name windows above. Each ScreenLayout call adds 20 rows, so
    // the save screen takes ids 3 to 22 and the load screen 23 to 42.
    int id = 3;
    rows += ScreenLayout("SeqSave", id);
    rows += ScreenLayout("SeqLoad", id);
    return rows;
}

// $step records how far the story has gone: 0 while the first line shows, 1 once it is clicked
// past, and 2 after the second line. The tests read it to tell which point a load restored.
// setgamedatatitle gives the title that slot summaries show as "Chapter One".
const char* const kScript =
    "*START\n"
    "# GLOBAL INGAME $step = 0\n"
    "# fin(0)\n"
    "# setgamedatatitle(\"Chapter One\")\n"
    "First line.\n"
    "# $step = 1\n"
    "Second line.\n"
    "# $step = 2\n"
    "Third line.\n";

std::string ReadBytes(const std::string& path)
{
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// While it lives, no file of this process grows past `bytes`: a write
// beyond fails with EFBIG, as a full disk refuses the rest with ENOSPC.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Before);
        // SIGXFSZ is ignored first because its default action ends the process when a write
        // crosses the limit; while it is ignored, the write fails with EFBIG.
        m_Signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes and the hard limit stays as it was, so the destructor may
        // raise the soft limit back.
        const rlimit limit{bytes, m_Before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        // The limit is restored before the handler, so no write between the two steps can still
        // raise the signal with its default action.
        setrlimit(RLIMIT_FSIZE, &m_Before);
        std::signal(SIGXFSZ, m_Signal);
    }

private:
    rlimit m_Before{};
    void (*m_Signal)(int) = nullptr;
};

// The three ways a player closes a notice.
enum class CloseBy { OkButton, Return, Escape };
// Tests loop over this array, so one body checks each way of closing in turn.
constexpr CloseBy kCloseWays[] = {CloseBy::OkButton, CloseBy::Return, CloseBy::Escape};

// Size of the plate picture built in SetUp, which the plate widgets take as their size.
constexpr int kPlateWidth = 472;
constexpr int kPlateHeight = 118;

class GxSeqSaveLoadTest : public GxAdventureGameTest {
protected:
    void SetUp() override
    {
        GxAdventureGameTest::SetUp();
        // Everything the core reads goes on disk before StartCore: the game tables, the pictures
        // and the common image set built from them, and the script.
        WriteGame("SaveLoadTest", kModules, Layout());
        WriteFile("cg/ui/bg_save.png", GxSolidPng(0xFF102030, 1024, 768));
        WriteFile("cg/ui/bg_load.png", GxSolidPng(0xFF301020, 1024, 768));
        WriteFile("uisrc/btn_off.png", GxSolidPng(kOffColor, 100, 40));
        WriteFile("uisrc/btn_on.png", GxSolidPng(kOnColor, 100, 40));
        WriteFile("uisrc/plate_off.png", GxSolidPng(kOffColor, kPlateWidth, kPlateHeight));
        WriteFile("uisrc/new.png", GxSolidPng(kOnColor, 56, 22));
        WriteFile("uisrc/dlg.png", GxSolidPng(0xFF303030, 400, 200));
        // Lists the five pictures the builder packs into ui_common.gis.
        WriteFile("uisrc/imageset.txt", "btn_off.png\nbtn_on.png\nplate_off.png\nnew.png\ndlg.png\n");
        WriteFile("uigis/keep", "");
        std::string error;
        // The common set is loaded at start-up, so every screen finds it.
        ASSERT_TRUE(GxNcBuildImageSetFiles(u"uisrc", u"uigis/ui_common.gis", GxNcBuildOptions(), false, error))
            << error;
        WriteFile("scripts/main.txt", kScript);
        // Registers the three screens under test, each factory building its screen for the given
        // parent task and the game the core passes in. m_System is looked up only afterwards, once
        // the core is running.
        StartCore(true, [](GxSequenceRegistry& registry, GxGame& game) {
            registry.Register(u"SeqSave", [&game](GxTaskBase* parent) { return new GxSeqSave(parent, game); });
            registry.Register(u"SeqLoad", [&game](GxTaskBase* parent) { return new GxSeqLoad(parent, game); });
            registry.Register(u"SeqQuickLoad", [&game](GxTaskBase* parent) { return new GxSeqQuickLoad(parent, game); });
        });
        m_System = GxFindSeqSystem(Manage());
        ASSERT_NE(m_System, nullptr);
    }

    // The settings live in the core's user state; tests set the page and last-saved numbers here
    // before they open a screen.
    GxUserConfig& Config() { return m_Core->GetUserState().config; }
    template <typename Screen>
    Screen& Find(std::u16string_view name)
    {
        // Looks up a running task by name and casts it to the screen type asked for.
        return *dynamic_cast<Screen*>(Manage().FindTask(name));
    }
    GxTaskUIBase* Widget(std::u16string_view screen, std::u16string_view name, int index = 0)
    {
        // Layout rows put every widget of a screen into the folder "$UI:<screen>", so a name plus
        // an index picks, for example, the sixth plate as ("btn_fileplate", 5).
        auto* folder = dynamic_cast<GxTaskFolder*>(Manage().FindTask(u"$UI:" + std::u16string(screen)));
        return dynamic_cast<GxTaskUIBase*>(folder->FindTaskLocal(name, index));
    }
    GxTaskUIBase* DialogButton(std::u16string_view name)
    {
        // The dialog's buttons sit in the dlg_user folder; the first button with each name is
        // taken.
        return dynamic_cast<GxTaskUIBase*>(
            dynamic_cast<GxTaskFolder*>(Manage().FindTask(u"dlg_user"))->FindTaskLocal(name, 0));
    }
    // Past the entry fade of the screen asked for.
    void Open(std::u16string_view name)
    {
        Manage().ChangeSequenceByName(name);
        m_Driver->Step(40);
        // Fails the test if the change has not happened within those 40 frames.
        ASSERT_EQ(Manage().GetCurrentSequenceName(), name);
    }
    // Clicks on the adventure screen until the script reaches `step`.
    void PlayTo(int64_t step)
    {
        // At most ten clicks, each followed by five frames, stopping as soon as $step reaches the
        // goal; the ASSERT then catches a script that never got there.
        for (int click = 0; click < 10 && Step() < step; ++click) {
            m_Driver->Click(512, 300);
            m_Driver->Step(5);
        }
        ASSERT_EQ(Step(), step);
    }
    int64_t Step() { return IntVariable(u"step"); }
    // Closes the open notice the way asked; the player then finds no
    // dialog at all, not the quit dialog in its place.
    void CloseNotice(CloseBy way)
    {
        // Fails at once unless a file-error notice is the dialog that is open, so another kind of
        // dialog is never closed by mistake.
        ASSERT_TRUE(m_System->IsUserDialogOpen());
        ASSERT_EQ(m_System->GetUserDialogKind(), GxSeqSystem::kFileErrorKind);
        switch (way) {
        case CloseBy::OkButton:
            // Takes the OK button at index 1 of its name within dlg_user, where DialogButton takes
            // index 0.
            ClickOn(*dynamic_cast<GxTaskUIBase*>(
                dynamic_cast<GxTaskFolder*>(Manage().FindTask(u"dlg_user"))->FindTaskLocal(u"btn_dlguser_ok", 1)));
            break;
        case CloseBy::Return: m_Driver->Key(GxVK::kReturn); break;
        case CloseBy::Escape: m_Driver->Key(GxVK::kEscape); break;
        }
        // Two frames let the close take effect before the checks. A modal level of 0 means no
        // dialog still holds input.
        m_Driver->Step(2);
        EXPECT_FALSE(m_System->IsUserDialogOpen()) << "way " << static_cast<int>(way);
        EXPECT_FALSE(m_System->IsShutdownDialogOpen()) << "way " << static_cast<int>(way);
        EXPECT_EQ(Manage().GetModalLevel(), 0) << "way " << static_cast<int>(way);
    }
    bool SaveExists(const std::string& name) const { return std::filesystem::exists(Path("save/" + name)); }
    // Slot 1 saved from the save screen with the story at `step`; its bytes.
    std::string SaveToSlotOneAt(int64_t step)
    {
        // Plays to the given step and then saves from the save screen, so the file holds that
        // point of the story; callers later compare against these bytes or cut them.
        PlayTo(step);
        Open(u"SeqSave");
        EXPECT_TRUE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(1));
        return ReadFile("save/gamedata001.gd");
    }
    // Q.LOAD, then the frames until it fails and asks or tells the player.
    void QuickLoadUntilAsked()
    {
        // Asserts nothing: a quick load that never asks leaves the loop after 200 frames, and the
        // caller's CloseNotice or ASSERT then fails.
        Manage().ChangeSequenceByName(u"SeqQuickLoad");
        for (int frames = 0; frames < 200 && !m_System->IsUserDialogOpen(); ++frames) {
            m_Driver->Step(1);
        }
    }

    // Set once in SetUp; every dialog check goes through it.
    GxSeqSystem* m_System = nullptr;
};

}  // namespace

TEST_F(GxSeqSaveLoadTest, APlateSavesToItsSlotOnceConfirmedAndTheMarkerFollowsThePage)
{
    // The page index is zero-based, so page 3 shows the fourth button, b04, as checked.
    Config().m_GameDataPage = 3;
    Open(u"SeqSave");
    auto& save = Find<GxSeqSave>(u"SeqSave");
    EXPECT_TRUE(Widget(u"SeqSave", u"b04")->IsChecked());
    EXPECT_FALSE(Widget(u"SeqSave", u"b01")->IsChecked());
    // SlotX and SlotY are static, so plate 5's screen position is checked without going through
    // the screen.
    EXPECT_EQ(GxSeqSaveLoadBase::SlotX(5), 536);
    EXPECT_EQ(GxSeqSaveLoadBase::SlotY(5), 281);

    // An empty slot can be chosen on the save screen.
    GxTaskUIBase& plate = *Widget(u"SeqSave", u"btn_fileplate", 5);
    ASSERT_TRUE(save.CanWidgetReact(plate));
    ClickOn(plate);
    ASSERT_TRUE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_System->GetUserDialogKind(), u"SAVECONFIRM");
    // Slots are numbered from 1, eight to a page: page 3, plate 5 gives 3 * 8 + 5 + 1 = 30, the
    // number in gamedata030.gd below.
    EXPECT_EQ(save.GetSelectedSlot(), 30);
    // A second click while the confirm dialog is open must leave the selection alone.
    ClickOn(plate);
    EXPECT_EQ(save.GetSelectedSlot(), 30) << "a plate pressed under the open dialog does nothing";

    // Only Yes writes. The save creates the slot file and its thumbnail, and also writes the
    // settings and the permanent data.
    ClickOn(*DialogButton(u"btn_dlguser_yes"));
    EXPECT_FALSE(m_System->IsUserDialogOpen());
    EXPECT_TRUE(SaveExists("gamedata030.gd"));
    EXPECT_TRUE(SaveExists("thumb030.png"));
    EXPECT_TRUE(SaveExists("userconf.dat"));
    EXPECT_TRUE(SaveExists("permanent.dat"));
    EXPECT_EQ(Config().m_LastGameDataFileNum, 30);
    EXPECT_TRUE(save.GetSummary(5).m_Exists);
    EXPECT_EQ(save.GetSummary(5).m_GameDataTitle, u"Chapter One");
    EXPECT_TRUE(save.HasThumbnail(5));
    // The marker now sits over plate 5, the slot saved last.
    GxTaskUIBase& marker = *Widget(u"SeqSave", u"tip_new");
    EXPECT_TRUE(marker.IsVisible());
    EXPECT_EQ(marker.GetPos().x, 930.0f);
    EXPECT_EQ(marker.GetPos().y, 282.0f);

    // b03 is page index 2, which holds slots 17 to 24; its plate 5 is slot 22, which is empty, and
    // slot 30 is not on this page, so the marker hides.
    ClickOn(*Widget(u"SeqSave", u"b03"));
    EXPECT_EQ(Config().m_GameDataPage, 2);
    EXPECT_FALSE(marker.IsVisible());
    EXPECT_FALSE(save.GetSummary(5).m_Exists);
}

TEST_F(GxSeqSaveLoadTest, TheLoadScreenOffersOnlySavedSlotsAndForgetsALastSaveThatWentAway)
{
    Config().m_GameDataPage = 3;
    Open(u"SeqSave");
    // Slots 30 and 31 are plates 5 and 6 of page 3; removing slot 30's file leaves 31 as the only
    // save on the page.
    ASSERT_TRUE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(30));
    ASSERT_TRUE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(31));
    std::filesystem::remove(Path("save/gamedata030.gd"));

    Open(u"SeqSave");
    EXPECT_EQ(Config().m_LastGameDataFileNum, 31) << "the save screen keeps it";
    // Points the last-saved number at the removed slot; opening the load screen must notice that
    // the file is gone and reset the number to -1.
    Config().m_LastGameDataFileNum = 30;
    Open(u"SeqLoad");
    EXPECT_EQ(Config().m_LastGameDataFileNum, -1);
    EXPECT_FALSE(Widget(u"SeqLoad", u"tip_new")->IsVisible());
    auto& load = Find<GxSeqLoad>(u"SeqLoad");
    // On the load screen an empty slot cannot be chosen, unlike on the save screen.
    EXPECT_FALSE(load.CanWidgetReact(*Widget(u"SeqLoad", u"btn_fileplate", 5)));
    EXPECT_TRUE(load.CanWidgetReact(*Widget(u"SeqLoad", u"btn_fileplate", 6)));
}

TEST_F(GxSeqSaveLoadTest, AConfirmedLoadRestoresTheGameAndABrokenOneLeavesItAndTellsThePlayer)
{
    // Saves at step 1 and then plays on to step 2, so a successful load shows up as Step falling
    // back to 1.
    PlayTo(1);
    Open(u"SeqSave");
    ASSERT_TRUE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(1));
    Open(u"SeqAvgMain");
    PlayTo(2);

    Open(u"SeqLoad");
    ClickOn(*Widget(u"SeqLoad", u"btn_fileplate", 0));
    EXPECT_EQ(m_System->GetUserDialogKind(), u"LOADCONFIRM");
    ClickOn(*DialogButton(u"btn_dlguser_yes"));
    m_Driver->Step(2);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain");
    EXPECT_EQ(Step(), 1);

    PlayTo(2);
    const std::string bytes = ReadFile("save/gamedata001.gd");
    // Keeps only the first half of the save file, making it a damaged save.
    WriteFile("save/gamedata001.gd", bytes.substr(0, bytes.size() / 2));
    Open(u"SeqLoad");
    ClickOn(*Widget(u"SeqLoad", u"btn_fileplate", 0));
    ClickOn(*DialogButton(u"btn_dlguser_yes"));
    m_Driver->Step(2);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqLoad");
    EXPECT_TRUE(m_System->IsUserDialogOpen());
    EXPECT_EQ(m_System->GetUserDialogKind(), u"FILEERROR");
    // The failure text must also reach the log, not only the dialog.
    EXPECT_TRUE(m_Log.Contains(u"セーブデータを読み込めませんでした"));
    EXPECT_EQ(Step(), 2) << "the running game is untouched";
}

TEST_F(GxSeqSaveLoadTest, AFailedLoadsNoticeClosesEveryWayAndLeavesTheLoadScreen)
{
    const std::string bytes = SaveToSlotOneAt(1);
    Open(u"SeqLoad");
    auto& load = Find<GxSeqLoad>(u"SeqLoad");
    for (CloseBy way : kCloseWays) {
        // The first refusal sets the damaged file aside; the page button reads the slot again.
        WriteFile("save/gamedata001.gd", bytes.substr(0, bytes.size() / 2));
        ClickOn(*Widget(u"SeqLoad", u"b01"));
        ClickOn(*Widget(u"SeqLoad", u"btn_fileplate", 0));
        ClickOn(*DialogButton(u"btn_dlguser_yes"));
        m_Driver->Step(2);
        CloseNotice(way);
        EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqLoad");
        EXPECT_TRUE(load.CanWidgetReact(*Widget(u"SeqLoad", u"btn_back"))) << "the screen answers again";
    }
}

TEST_F(GxSeqSaveLoadTest, AFailedQuickLoadsNoticeClosesEveryWayAndTheStoryGoesOnAsItWas)
{
    PlayTo(1);
    // The quick save made at step 1 goes to gamedata_quick.gd; each round below writes it back cut
    // in half.
    Find<GxSeqAvgMain>(u"SeqAvgMain").QuickSave();
    const std::string bytes = ReadFile("save/gamedata_quick.gd");
    PlayTo(2);
    for (CloseBy way : kCloseWays) {
        // Each refusal sets the damaged file aside.
        WriteFile("save/gamedata_quick.gd", bytes.substr(0, bytes.size() / 2));
        QuickLoadUntilAsked();
        CloseNotice(way);
        // 40 frames for the quick load screen to hand control back to the story after the notice;
        // the story must still stand at step 2.
        m_Driver->Step(40);
        EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain");
        EXPECT_EQ(Step(), 2);
    }
    // A folder in the quick save's place is no save either: said, not skipped.
    std::filesystem::remove(Path("save/gamedata_quick.gd"));
    std::filesystem::create_directories(Path("save/gamedata_quick.gd/inside"));
    QuickLoadUntilAsked();
    CloseNotice(CloseBy::Return);
    // The log names why the folder was refused.
    EXPECT_TRUE(m_Log.Contains(u"not a regular file"));
}

TEST_F(GxSeqSaveLoadTest, ARefusedQuickSaveOffersTheOneBeforeItAndThePlayerChooses)
{
    PlayTo(1);
    auto& story = Find<GxSeqAvgMain>(u"SeqAvgMain");
    story.QuickSave();
    PlayTo(2);
    // After the second quick save the first is kept as gamedata_quick.gd.1, the earlier generation
    // the screen can offer.
    story.QuickSave();
    ASSERT_TRUE(SaveExists("gamedata_quick.gd.1"));
    const std::string newest = ReadFile("save/gamedata_quick.gd");
    const std::string earlier = ReadFile("save/gamedata_quick.gd.1");
    enum class Answer { YesButton, NoButton, Return, Escape };
    const struct {
        Answer answer;
        int64_t step;  // where the story stands afterwards
    } cases[] = {{Answer::YesButton, 1}, {Answer::Return, 1}, {Answer::NoButton, 2}, {Answer::Escape, 2}};
    for (const auto& c : cases) {
        const int way = static_cast<int>(c.answer);
        PlayTo(2);
        // Both files are written afresh each round, so no round depends on what the previous
        // answer did to them.
        WriteFile("save/gamedata_quick.gd", newest.substr(0, newest.size() / 2));
        WriteFile("save/gamedata_quick.gd.1", earlier);
        QuickLoadUntilAsked();
        ASSERT_EQ(m_System->GetUserDialogKind(), GxSeqSystem::kEarlierSaveKind) << way;
        switch (c.answer) {
        case Answer::YesButton: ClickOn(*DialogButton(u"btn_dlguser_yes")); break;
        case Answer::NoButton: ClickOn(*DialogButton(u"btn_dlguser_no")); break;
        case Answer::Return: m_Driver->Key(GxVK::kReturn); break;
        case Answer::Escape: m_Driver->Key(GxVK::kEscape); break;
        }
        m_Driver->Step(40);
        EXPECT_FALSE(m_System->IsUserDialogOpen()) << way;
        EXPECT_FALSE(m_System->IsShutdownDialogOpen()) << way;
        EXPECT_EQ(Manage().GetModalLevel(), 0) << way;
        EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain") << way;
        EXPECT_EQ(Step(), c.step) << way;
    }
    // The earlier one damaged too: the player is told, and the story stays.
    PlayTo(2);
    WriteFile("save/gamedata_quick.gd", newest.substr(0, newest.size() / 2));
    WriteFile("save/gamedata_quick.gd.1", earlier.substr(0, earlier.size() / 2));
    QuickLoadUntilAsked();
    // Accepting the offer now fails as well, which opens the file-error notice that CloseNotice
    // expects.
    ClickOn(*DialogButton(u"btn_dlguser_yes"));
    m_Driver->Step(2);
    CloseNotice(CloseBy::OkButton);
    m_Driver->Step(40);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain");
    EXPECT_EQ(Step(), 2);
}

// What stands in a numbered slot's place but is no save is shown as such,
// its plate reacts, and choosing it tells the player and logs why.
TEST_F(GxSeqSaveLoadTest, WhatIsNoSaveInASlotsPlaceIsShownAndReportedWhenChosen)
{
    const std::string good = SaveToSlotOneAt(1);
    Open(u"SeqAvgMain");
    PlayTo(2);
    namespace fs = std::filesystem;
    // Slot 2 is plate 1 of page 0, next to the good save in slot 1 on plate 0.
    const std::string path = Path("save/gamedata002.gd");
    const struct {
        const char* name;
        std::function<void()> place;
        const char16_t* logged;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(path + "/inside"); }, u"not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, u"not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, u"not a regular file"},
        {"a save whose sidecar differs",
         [&] {
             // The same contents as slot 1 minus the last byte, with slot 1's sidecar copied
             // beside it, so the checksum cannot match.
             WriteFile("save/gamedata002.gd", good.substr(0, good.size() - 1));
             WriteFile("save/gamedata002.gd.sum", ReadFile("save/gamedata001.gd.sum"));
         },
         u"checksum"},
    };
    for (const auto& c : cases) {
        // remove_all clears whatever the previous case left, a folder included; the sidecar is
        // removed separately.
        fs::remove_all(path);
        fs::remove(path + ".sum");
        c.place();
        m_Log.Clear();
        Open(u"SeqLoad");
        auto& load = Find<GxSeqLoad>(u"SeqLoad");
        // A refused slot is flagged and has no summary, yet its plate still reacts, so the player
        // can be told why.
        EXPECT_TRUE(load.IsRefused(1)) << c.name;
        EXPECT_FALSE(load.IsRefused(0)) << c.name;
        EXPECT_FALSE(load.GetSummary(1).m_Exists) << c.name;
        GxTaskUIBase& plate = *Widget(u"SeqLoad", u"btn_fileplate", 1);
        ASSERT_TRUE(load.CanWidgetReact(plate)) << c.name;
        ClickOn(plate);
        ClickOn(*DialogButton(u"btn_dlguser_yes"));
        m_Driver->Step(2);
        EXPECT_TRUE(m_Log.Contains(u"セーブデータを読み込めませんでした")) << c.name;
        EXPECT_TRUE(m_Log.Contains(c.logged)) << c.name;
        CloseNotice(CloseBy::Return);
        EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqLoad") << c.name;
        EXPECT_EQ(Step(), 2) << c.name;
        Open(u"SeqAvgMain");
    }
    // The damaged file went aside: its slot is empty again.
    Open(u"SeqLoad");
    EXPECT_FALSE(Find<GxSeqLoad>(u"SeqLoad").IsRefused(1));
    EXPECT_FALSE(Find<GxSeqLoad>(u"SeqLoad").CanWidgetReact(*Widget(u"SeqLoad", u"btn_fileplate", 1)));
}

// A thumbnail is a picture the screen decodes: a damaged one, one of any
// size a file claims or something that is no file leaves the slot without
// a picture, and the save beside it is still offered.
TEST_F(GxSeqSaveLoadTest, ADamagedOrForeignThumbnailLeavesTheSlotWithoutAPicture)
{
    Open(u"SeqSave");
    ASSERT_TRUE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(1));
    ASSERT_TRUE(SaveExists("thumb001.png.sum"));
    const std::string good = ReadFile("save/thumb001.png");
    namespace fs = std::filesystem;
    const std::string path = Path("save/thumb001.png");
    const std::string sum = ReadFile("save/thumb001.png.sum");
    std::string flipped = good;
    // Flips one bit of the middle byte: the size stays the same, so only the checksum or the
    // decoding can tell the file is damaged.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    const struct {
        const char* name;
        std::function<void()> place;
        bool shown;
    } cases[] = {
        {"as written", [&] { WriteFile("save/thumb001.png", good); }, true},
        {"a bit flipped", [&] { WriteFile("save/thumb001.png", flipped); }, false},
        {"cut short", [&] { WriteFile("save/thumb001.png", good.substr(0, good.size() / 2)); }, false},
        {"a huge picture, no sidecar",
         [&] {
             // A 4096 by 4096 picture with its sidecar removed, so no checksum is there to reject
             // it.
             WriteFile("save/thumb001.png", GxSolidPng(0xFF00FF00, 4096, 4096));
             fs::remove(path + ".sum");
         },
         false},
        {"not a picture, no sidecar",
         [&] {
             WriteFile("save/thumb001.png", "no picture");
             fs::remove(path + ".sum");
         },
         false},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(path);
        // Every case starts from the original sidecar; cases that want none remove it in their
        // place().
        WriteFile("save/thumb001.png.sum", sum);
        c.place();
        Open(u"SeqLoad");
        auto& load = Find<GxSeqLoad>(u"SeqLoad");
        EXPECT_EQ(load.HasThumbnail(0), c.shown) << c.name;
        EXPECT_TRUE(load.GetSummary(0).m_Exists) << c.name;
        // The thumbnail failure is logged exactly when no picture is shown.
        EXPECT_EQ(m_Log.Contains(u"サムネイルを読み込めませんでした"), !c.shown) << c.name;
        m_Log.Clear();
        // Two frames, then back to the story, so the next Open enters the load screen again and
        // reads the slot anew.
        m_Driver->Step(2);
        Open(u"SeqAvgMain");
    }
}

TEST_F(GxSeqSaveLoadTest, ASaveTheFullDiskRefusesIsShownClosesEveryWayAndLeavesTheScreenThatSaved)
{
    const std::string before = SaveToSlotOneAt(1);
    for (CloseBy way : kCloseWays) {
        Open(u"SeqSave");
        {
            // A one-byte limit makes any write of the save fail; the block ends before
            // CloseNotice, so the limit is lifted before the notice is closed.
            const FullDisk full(1);
            EXPECT_FALSE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(1));
        }
        CloseNotice(way);
        EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqSave");
        // The refused save leaves the earlier slot 1 file unchanged byte for byte.
        EXPECT_EQ(ReadFile("save/gamedata001.gd"), before);

        Open(u"SeqAvgMain");
        {
            const FullDisk full(1);
            Find<GxSeqAvgMain>(u"SeqAvgMain").QuickSave();
        }
        CloseNotice(way);
        EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain");
        // No quick save file is left behind, whole or partial.
        EXPECT_FALSE(SaveExists("gamedata_quick.gd"));
    }
}

TEST_F(GxSeqSaveLoadTest, AWriteTheDiskRefusesIsShownAndKeepsNothingHalfWritten)
{
    Open(u"SeqSave");
    // A directory where the slot file should go makes the write fail.
    std::filesystem::create_directories(Path("save/gamedata002.gd"));
    EXPECT_FALSE(Find<GxSeqSave>(u"SeqSave").SaveToSlot(2));
    EXPECT_TRUE(m_System->IsUserDialogOpen());
    EXPECT_TRUE(std::filesystem::is_directory(Path("save/gamedata002.gd")));
    // The thumbnail was not written either, so nothing of the refused save remains.
    EXPECT_FALSE(SaveExists("thumb002.png"));
}

TEST_F(GxSeqSaveLoadTest, ARightClickActsAsBackOnlyWhenTheBackButtonCouldReact)
{
    Manage().ChangeSequenceByName(u"SeqSave");
    // After three frames the entry fade is still running, so this right-click falls inside it; the
    // following 43 frames let the fade end.
    m_Driver->Step(3);
    m_Driver->Click(512, 300, GxMouseButton::Right);
    m_Driver->Step(3);
    m_Driver->Step(40);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqSave") << "not during the entry fade";

    // A dialog opened by hand; the back action must wait while it is open.
    m_System->OpenUserDialog(u"SAVECONFIRM", u"?", 3);
    m_Driver->Click(512, 300, GxMouseButton::Right);
    m_Driver->Step(3);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqSave") << "not under a dialog";
    m_System->CloseUserDialog(false);

    // With no fade and no dialog, the right-click now acts as back and returns to the story.
    m_Driver->Click(512, 300, GxMouseButton::Right);
    m_Driver->Step(3);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain");
}

TEST_F(GxSeqSaveLoadTest, TheQuickLoadShowsAnEmptyScreenForThirtyOneUpdatesThenRestoresTheQuickSave)
{
    PlayTo(1);
    Find<GxSeqAvgMain>(u"SeqAvgMain").QuickSave();
    ASSERT_TRUE(SaveExists("gamedata_quick.gd"));
    PlayTo(2);

    Manage().ChangeSequenceByName(u"SeqQuickLoad");
    m_Driver->Step(1);
    // The frame timer's catch-up is off while the quick load runs and must be on again once the
    // story resumes.
    EXPECT_FALSE(m_Core->GetFrameTimer().IsCatchUpEnabled());
    int frames = 0;
    // Counts frames until the screen leaves, capped at 200 so a stuck screen fails the test
    // instead of hanging it.
    while (Manage().GetCurrentSequenceName() == u"SeqQuickLoad" && frames < 200) {
        m_Driver->Step(1);
        ++frames;
    }
    EXPECT_GT(frames, 31);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), u"SeqAvgMain");
    EXPECT_TRUE(m_Core->GetFrameTimer().IsCatchUpEnabled());
    EXPECT_EQ(Step(), 1);
}

TEST(GxUserFilesAtStartUp, AFileThatFailsToLoadIsKeptAsideAndTheSettingsFallBackToTheirEarlierGeneration)
{
    // Written by a test of its own: a core reads the files once, at start-up.
    class Fixture : public GxGameFolderTest {
    public:
        // The local subclass reaches the fixture's protected members through using declarations.
        // TestBody is overridden because gtest declares it pure virtual. SetUp and TearDown are
        // called by hand around the core's lifetime.
        void TestBody() override {}
        using GxGameFolderTest::Path;
        using GxGameFolderTest::SetUp;
        using GxGameFolderTest::TearDown;
        using GxGameFolderTest::WriteFile;
    } folder;
    folder.SetUp();
    // The title carries this process's id, so test processes running side by side get different
    // titles.
    folder.WriteFile("system/sysconf.ini", "APP_TITLE=BrokenFiles" + std::to_string(getpid()) +
                                               "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    folder.WriteFile("scripts/main.txt", kScript);
    // These contents are not valid permanent data, so loading them at start-up fails.
    folder.WriteFile("save/permanent.dat", "BPD\0garbage that is no permanent data");
    // Settings of the current version that end after a few fields: damage,
    // so the generation before them is read instead of the defaults.
    GxUserConfig earlier;
    earlier.m_Volume_BGM = 55;
    // A valid settings file with a BGM volume of 55 is written as generation .1. The current file
    // is only its first half, so the value 55 can come only from the earlier generation.
    ASSERT_TRUE(earlier.Save(GxUtf8ToUtf16(folder.Path("save/userconf.dat.1"))));
    const std::string whole = ReadBytes(folder.Path("save/userconf.dat.1"));
    folder.WriteFile("save/userconf.dat", whole.substr(0, whole.size() / 2));
    // A temporary of a writer that is gone (no process has this number).
    folder.WriteFile("save/userconf.dat.tmp2147483646-0", "half");
    GxManualFrameClock clock;
    {
        // The core reads the save folder while it starts. The scope destroys the core after
        // Shutdown, before the file checks below.
        std::unique_ptr<GxCore> core = GxStartAdventureCore(clock);
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->GetUserState().config.m_Volume_BGM, 55);
        core->Shutdown();
    }
    // The stale temporary is gone after start-up, and each file that failed to load is kept under
    // a .broken name rather than deleted.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("save/userconf.dat.tmp2147483646-0")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("save/permanent.dat.broken-20260401-120000")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("save/userconf.dat.broken-20260401-120000")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("save/permanent.dat"))) << "shutdown writes a fresh one";
    folder.TearDown();
}
