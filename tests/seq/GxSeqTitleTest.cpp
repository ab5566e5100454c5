// The boot, opening and title screens on a core with the system sequence
// and the adventure screen: where the boot goes, the opening movie skipped
// by either button (not during the fade, not under the quit dialog) or run
// to its end, the opening given up when there is no movie to play, the
// title's clean game and music, its buttons and the extra scenario's lock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "GxAdventureGameTest.h"
#include "GxTestScreens.h"
#include "base/GxString.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "platform/GxInputCodes.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxSeqBoot.h"
#include "seq/GxSeqOpening.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSeqTitle.h"
#include "sound/GxSound.h"
#include "sound/GxSoundTestFiles.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

// The module rows. title_button takes its picture from the ui_title set and the dialogs from
// ui_common; both sets are built in SetUp.
const char* const kModules =
    "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t20\t20\t900\t150\t0\t3\t0\r\n"
    "2\t17\tdlg_shutdown\tui_common\tdlg\t0\t0\t20\t40\t360\t40\t0\t3\t0\r\n"
    "3\t17\tdlg_user\tui_common\tdlg\t0\t0\t20\t40\t360\t40\t0\t3\t0\r\n"
    "4\t18\tbtn_yes\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "5\t18\tbtn_no\tui_common\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "6\t18\ttitle_button\tui_title\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n";

// Laid out on the title in this order, top to bottom.
const std::vector<std::string> kTitleButtons = {"btn_title_start",  "btn_title_load",  "btn_title_visual",
                                                "btn_title_event",  "btn_title_music", "btn_title_config",
                                                "btn_title_extra",  "btn_title_exit"};

// The message window's row comes first, then one row per title button under the title's UI folder.
// Ids start at 2, every button sits at left 40, and the tops run 40, 100, 160 and so on to 460 for
// the eighth.
std::string Layout()
{
    std::string rows =
        "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t568\t9000\t0\t\t\t0\t0\t0\t-1\t\r\n";
    int id = 2;
    int top = 40;
    for (const std::string& name : kTitleButtons) {
        rows += std::to_string(id++) + "\t$UI:SeqTitle\t0\ttitle_button\t" + name + "\t0\t1\t1\t1\t40\t" +
                std::to_string(top) + "\t100\t0\t\t\t0\t0\t0\t-1\t\r\n";
        top += 60;
    }
    return rows;
}

// Each label writes its own value to $began: 5 after START, 1 after MAIN and 2 after EXTRA. The
// title's clearing of the game brings it back to the declared 0, so this one variable tells which
// path ran.
const char* const kScript =
    "*START\n"
    "# GLOBAL INGAME $began = 0\n"
    "# setgamedatatitle(\"Chapter One\")\n"
    "# bgm(\"story\")\n"
    "# $began = 5\n"
    "A line of the story.\n"
    "*MAIN\n"
    "# $began = 1\n"
    "The first line.\n"
    "*EXTRA\n"
    "# $began = 2\n"
    "The extra line.\n";

// The frames of a screen fade. Tests step a few frames past it, kFadeFrames + 4, to land on the
// next screen.
constexpr int kFadeFrames = 26;
// Expected back as the music record's loop position.
constexpr int kTitleLoopMs = 1234;

class GxSeqTitleTest : public GxAdventureGameTest {
protected:
    // Writes the game but starts no core. Each test calls Configure and then Start, since the
    // settings differ from case to case.
    void SetUp() override
    {
        GxAdventureGameTest::SetUp();
        WriteGame("SeqTitleTest", kModules, Layout());
        WriteFile("uisrc/btn_off.png", GxSolidPng(kOffColor, 100, 40));
        WriteFile("uisrc/btn_on.png", GxSolidPng(kOnColor, 100, 40));
        WriteFile("uisrc/dlg.png", GxSolidPng(0xFF303030, 400, 200));
        WriteFile("uisrc/imageset.txt", "btn_off.png\nbtn_on.png\ndlg.png\n");
        WriteFile("uigis/keep", "");
        WriteFile("movies/keep", "");
        WriteFile("cg/ui/bg_title.png", GxSolidPng(0xFF102040, 1024, 768));
        std::string error;
        // The same pictures are built into three sets.
        for (const char16_t* set : {u"uigis/ui_common.gis", u"uigis/ui_title.gis", u"uigis/ui_test.gis"}) {
            ASSERT_TRUE(GxNcBuildImageSetFiles(u"uisrc", set, GxNcBuildOptions(), false, error)) << error;
        }
        WriteFile("scripts/main.txt", kScript);
        const GxSoundFormat format = GxSoundFormatPcm(1, 22050, 16);
        for (const char* music : {"bgms/story.wav", "bgms/title.wav"}) {
            // 22050 × 2 × 30 bytes each: thirty seconds of silent mono 16-bit music.
            WriteFile(music, GxTestWav(format, std::string(22050 * 2 * 30, '\0')));
        }
    }

    // The settings with `lines` added to the test's own.
    void Configure(const std::string& lines)
    {
        // Overwrites the whole file, so a case's lines replace the previous case's. The change
        // takes effect only on the next Start or Restart.
        WriteFile("system/sysconf.ini", "APP_TITLE=SeqTitleTest" + std::to_string(getpid()) +
                                            "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n" + lines);
    }

    // A core on the game with the boot, title and opening screens and a plain
    // load screen; `label` empty boots it.
    void Start(std::u16string_view label)
    {
        m_StartLabel = label;
        StartCore(true, [](GxSequenceRegistry& registry, GxGame& game) {
            registry.Register(GxSeqBoot::kName, [&game](GxTaskBase* parent) { return new GxSeqBoot(parent, game); });
            registry.Register(GxSeqTitle::kName, [&game](GxTaskBase* parent) { return new GxSeqTitle(parent, game); });
            registry.Register(GxSeqOpening::kName, [&game](GxTaskBase* parent) { return new GxSeqOpening(parent, game); });
            // A plain test screen under the load screen's name, so the title's load button has
            // somewhere to go.
            registry.Register(u"SeqLoad", [&game](GxTaskBase* parent) { return new GxTestScreen(parent, u"SeqLoad", game); });
        });
    }

    void Restart(std::u16string_view label)
    {
        // The old driver and core go before the new core is started on the rewritten files.
        m_Driver.reset();
        m_Core.reset();
        Start(label);
    }

    // A movie of `seconds` at the opening's size, MPEG-1; false without ffmpeg.
    bool MakeOpening(const std::string& name, int seconds)
    {
        // Short-circuits: without ffmpeg nothing is run and the result is false. The movie is blue
        // at 30 frames a second, in an MPEG program stream under movies/.
        return GxTestHaveFfmpeg() &&
               GxTestFfmpeg({"-f", "lavfi", "-i", "color=c=blue:s=1024x768:r=30:d=" + std::to_string(seconds), "-c:v",
                             "mpeg1video", "-f", "mpeg", Path("movies/" + name)});
    }

    GxSeqOpening& Opening() { return *dynamic_cast<GxSeqOpening*>(Manage().FindTask(GxSeqOpening::kName)); }
    GxSeqSystem& System() { return *GxFindSeqSystem(Manage()); }
    GxTaskUIBase& TitleButton(std::u16string_view name)
    {
        auto* folder = dynamic_cast<GxTaskFolder*>(Manage().FindTask(u"$UI:SeqTitle"));
        return *dynamic_cast<GxTaskUIBase*>(folder->FindTaskLocal(name, 0));
    }
    // The error texts logged, one a line.
    std::string Errors() const
    {
        std::string texts;
        for (const std::u16string& text : m_Log.TextsAt(1)) {
            texts += GxUtf16ToUtf8(text);
        }
        return texts;
    }
    const std::u16string& Current() { return Manage().GetCurrentSequenceName(); }
    GxUserData& Game() { return m_Core->GetUserState().data; }
    // Onto the title from wherever the game is, past its fade.
    void EnterTitle()
    {
        // Changes screen only when not already on the title, then always steps past the fade. A
        // failing ASSERT here ends only this helper, not the calling test.
        if (Current() != GxSeqTitle::kName) {
            Manage().ChangeSequenceByName(GxSeqTitle::kName);
        }
        m_Driver->Step(kFadeFrames + 4);
        ASSERT_EQ(Current(), GxSeqTitle::kName);
    }
};

TEST_F(GxSeqTitleTest, BootGoesToTheOpeningOnlyWhenTheGameNamesOne)
{
    const struct {
        const char* config;
        std::u16string_view screen;
    } cases[] = {
        {"MOV_NAME_OPENING=opening.mpg\n", GxSeqOpening::kName},
        {"", GxSeqTitle::kName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        Configure(c.config);
        Restart(u"");
        // With a movie named, the boot goes to the opening even though no movie file is made here.
        // Without a name it goes straight to the title.
        EXPECT_EQ(Current(), c.screen);
        EXPECT_EQ(Manage().GetPrevSequenceName(), GxSeqBoot::kName);
        // The text the title buttons test expects for unregistered screens must not appear on
        // boot.
        EXPECT_FALSE(m_Log.Contains(u"遷移先のシーケンスが見つかりません")) << Errors();
    }
}

// Runs the skip test once per mouse button, left and right.
class GxOpeningSkipTest : public GxSeqTitleTest, public ::testing::WithParamInterface<GxMouseButton> {};

TEST_P(GxOpeningSkipTest, AClickSkipsTheMovieOnlyAfterTheFadeAndNotUnderTheQuitDialog)
{
    if (!MakeOpening("opening.mpg", 3)) {
        GTEST_SKIP() << "ffmpeg is needed to make the movie";
    }
    Configure("MOV_NAME_OPENING=opening.mpg\n");
    Start(u"");
    ASSERT_EQ(Current(), GxSeqOpening::kName);
    // A click right away, while the fade is still running, must not skip the movie.
    m_Driver->Click(512, 384, GetParam());
    m_Driver->Step(kFadeFrames);
    EXPECT_EQ(Current(), GxSeqOpening::kName) << "a click during the fade skipped the movie";
    EXPECT_TRUE(Opening().GetBackgroundLayer().IsMoviePlaying());

    m_Driver->Key(GxVK::kEscape);
    m_Driver->Step(2);
    ASSERT_TRUE(System().IsShutdownDialogOpen());
    m_Driver->Click(100, 100, GetParam());
    m_Driver->Step(3);
    EXPECT_EQ(Current(), GxSeqOpening::kName) << "a click under the quit dialog skipped the movie";
    m_Driver->Key(GxVK::kEscape);
    m_Driver->Step(2);
    ASSERT_FALSE(System().IsShutdownDialogOpen());

    // With the dialog closed again, a click skips to the title and stops the movie.
    m_Driver->Click(512, 384, GetParam());
    m_Driver->Step(3);
    EXPECT_EQ(Current(), GxSeqTitle::kName);
    EXPECT_FALSE(Opening().GetBackgroundLayer().IsMoviePlaying()) << "the movie plays on behind the title";
}

INSTANTIATE_TEST_SUITE_P(BothButtons, GxOpeningSkipTest,
                         ::testing::Values(GxMouseButton::Left, GxMouseButton::Right));

TEST_F(GxSeqTitleTest, TheTitleFollowsWhenTheOpeningMovieEnds)
{
    if (!MakeOpening("opening.mpg", 1)) {
        GTEST_SKIP() << "ffmpeg is needed to make the movie";
    }
    Configure("MOV_NAME_OPENING=opening.mpg\n");
    Start(u"");
    int frames = 0;
    // Steps until the screen changes, capped at 300 frames so a stuck opening fails instead of
    // hanging.
    while (Current() == GxSeqOpening::kName && frames < 300) {
        m_Driver->Step();
        ++frames;
    }
    EXPECT_EQ(Current(), GxSeqTitle::kName);
    // The fade, then the whole second of the movie: not cut short, not held.
    EXPECT_GE(frames, kFadeFrames - 4 + 60);
    EXPECT_LE(frames, kFadeFrames + 60 + 10);
}

TEST_F(GxSeqTitleTest, WithoutAMovieToPlayTheOpeningGivesWayRightAfterItsFade)
{
    // With ffmpeg the present movie must be made; without ffmpeg the switched-off case runs on a
    // missing file.
    ASSERT_TRUE(!GxTestHaveFfmpeg() || MakeOpening("present.mpg", 3));
    const struct {
        const char* why;
        const char* config;
        const char* setting;
    } cases[] = {
        {"no such file", "MOV_NAME_OPENING=missing.mpg\n", ""},
        {"movies switched off", "MOV_NAME_OPENING=present.mpg\n", "DisableMovie=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Configure(c.config);
        WriteFile("setting.ini", c.setting);
        Restart(u"");
        ASSERT_EQ(Current(), GxSeqOpening::kName);
        // Still on the opening after 22 frames and on the title by 28, so the screen leaves as its
        // fade ends.
        m_Driver->Step(kFadeFrames - 4);
        EXPECT_EQ(Current(), GxSeqOpening::kName);
        m_Driver->Step(6);
        EXPECT_EQ(Current(), GxSeqTitle::kName);
        // Neither case logs anything containing this text.
        EXPECT_FALSE(m_Log.Contains(u"動画")) << Errors();
    }
}

TEST_F(GxSeqTitleTest, TheTitleClearsTheGameAndCrossfadesIntoItsMusic)
{
    Configure("BGM_NAME_TITLE=title.wav\nBGM_LOOP_TITLE=" + std::to_string(kTitleLoopMs) + "\n");
    Start(u"START");
    // START ran, so $began is 5 and its music is on record.
    ASSERT_EQ(IntVariable(u"began"), 5);
    ASSERT_EQ(Game().SoundRecord(GxSoundRecordKind::Music)->m_FileName, u"bgms/story.wav");

    EnterTitle();
    // The title clears the game: $began is back to 0 and the game title is empty.
    EXPECT_EQ(IntVariable(u"began"), 0);
    EXPECT_EQ(Game().m_GameDataTitle, u"");
    const GxSoundRecord& music = *Game().SoundRecord(GxSoundRecordKind::Music);
    EXPECT_EQ(music.m_FileName, u"bgms/title.wav");
    // The record takes the settings: title.wav, loop 0, a 500 fade-in and the 1234 loop position
    // from BGM_LOOP_TITLE.
    EXPECT_EQ(music.m_Loop, 0);
    EXPECT_EQ(music.m_FadeInTime, 500);
    EXPECT_EQ(music.m_LoopPosTime, static_cast<uint32_t>(kTitleLoopMs));
    EXPECT_TRUE(GxSoundIsPlaying(GxSoundGetMusicChannel()));
    auto* fade = dynamic_cast<GxTaskLayer*>(Manage().FindTask(GxAvgMainNames::kGlobalFade));
    EXPECT_EQ(fade->GetAlpha(), 255) << "the story's scene shows through before a new game fades it in";

    // Back on the title while its music plays: the music starts afresh on
    // the other channel of the pair, the old one fading out.
    const int channel = GxSoundGetMusicChannel();
    Manage().ChangeSequenceByName(u"SeqLoad");
    m_Driver->Step(kFadeFrames + 4);
    EnterTitle();
    // Music uses a pair of channels, 0 and 1, so 1 − channel is the other one. Re-entering the
    // title moves from 0 to 1 or back.
    EXPECT_EQ(GxSoundGetMusicChannel(), 1 - channel);
    EXPECT_TRUE(GxSoundIsPlaying(1 - channel));
}

TEST_F(GxSeqTitleTest, WithoutTitleMusicTheStorysMusicFadesOutOnTheTitle)
{
    Configure("");
    Start(u"START");
    ASSERT_TRUE(GxSoundIsPlaying(GxSoundGetMusicChannel()));
    EnterTitle();
    // Without title music, the record names no file.
    EXPECT_EQ(Game().SoundRecord(GxSoundRecordKind::Music)->m_FileName, u"");
    m_Driver->Step(60);
    // Both channels of the pair are checked and must be silent within 60 frames.
    EXPECT_FALSE(GxSoundIsPlaying(0) || GxSoundIsPlaying(1)) << "the music did not fade out within a second";
}

TEST_F(GxSeqTitleTest, EachTitleButtonLeadsWhereItShould)
{
    Configure("");
    Start(u"");
    // The visual, event, music and config buttons lead to screens not registered in Start, so the
    // title stays and logs the missing screen's name. The start and load buttons must log nothing.
    const struct {
        const char16_t* button;
        const char16_t* screen;
        const char16_t* logged;
    } cases[] = {
        {u"btn_title_start", GxAvgMainNames::kSequence.data(), nullptr},
        {u"btn_title_load", u"SeqLoad", nullptr},
        {u"btn_title_visual", u"SeqTitle", u"遷移先のシーケンスが見つかりません(SeqCGMode)"},
        {u"btn_title_event", u"SeqTitle", u"遷移先のシーケンスが見つかりません(SeqRPMode)"},
        {u"btn_title_music", u"SeqTitle", u"遷移先のシーケンスが見つかりません(SeqBGMMode)"},
        {u"btn_title_config", u"SeqTitle", u"遷移先のシーケンスが見つかりません(SeqConfig)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GxUtf16ToUtf8(c.button));
        EnterTitle();
        // Cleared for each case, so only this button's errors count.
        m_Log.Clear();
        ClickOn(TitleButton(c.button));
        m_Driver->Step(2);
        EXPECT_EQ(Current(), std::u16string_view(c.screen));
        if (c.logged) {
            EXPECT_TRUE(m_Log.Contains(c.logged));
        } else {
            EXPECT_EQ(Errors(), "");
        }
    }
    EXPECT_EQ(IntVariable(u"began"), 0) << "the load screen's title entry kept the new game's variables";

    EnterTitle();
    ClickOn(TitleButton(u"btn_title_exit"));
    // The exit button opens the quit dialog while the title stays current.
    EXPECT_TRUE(System().IsShutdownDialogOpen());
    EXPECT_EQ(Current(), GxSeqTitle::kName);
}

TEST_F(GxSeqTitleTest, ANewGameFromTheTitleRunsMainOnTheAdventureScreen)
{
    Configure("");
    Start(u"");
    EnterTitle();
    ClickOn(TitleButton(u"btn_title_start"));
    // One fade's worth of frames reaches the adventure screen, which has run MAIN.
    m_Driver->Step(kFadeFrames);
    EXPECT_EQ(Current(), GxAvgMainNames::kSequence);
    EXPECT_EQ(IntVariable(u"began"), 1);
}

TEST_F(GxSeqTitleTest, TheExtraButtonReactsOnlyWithItsUnlockBit)
{
    // The extra scenario starts at EXTRA. FILE_CG_BG_DEFAULT names the picture the background is
    // expected to show at the end.
    Configure("LABEL_NAME_EXTRA=EXTRA\nFILE_CG_BG_DEFAULT=cg/ui/win.png\n");
    Start(u"");
    const struct {
        uint32_t option;
        bool reacts;
    } cases[] = {{0x3FF, false}, {0x400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        m_Core->GetUserState().perman.m_ExtraOption = c.option;
        // Leaving for the load screen and coming back makes the title be entered anew with the new
        // option.
        Manage().ChangeSequenceByName(u"SeqLoad");
        m_Driver->Step(kFadeFrames + 4);
        EnterTitle();
        EXPECT_EQ(TitleButton(u"btn_title_extra").IsEnabled(), c.reacts);
        ClickOn(TitleButton(u"btn_title_extra"));
        // Long enough for the fade and for the extra scenario to start.
        m_Driver->Step(kFadeFrames + 70);
        EXPECT_EQ(Current(), c.reacts ? GxAvgMainNames::kSequence : GxSeqTitle::kName);
        EXPECT_EQ(IntVariable(u"began"), c.reacts ? 2 : 0) << Errors();
    }
    // After the unlocked case, the adventure screen's background shows the default picture named
    // in the settings.
    auto* background = dynamic_cast<GxTaskLayer*>(Manage().FindTask(GxAvgMainNames::kBGLayer));
    EXPECT_EQ(background->GetCurrentContent().m_ContentFileName, u"cg/ui/win.png");
}

}  // namespace
