// The main adventure screen on a core: its scene tree, the player's input,
// the holds, choices, the speaker's name and the background transition.
#include <gtest/gtest.h>

#include <unistd.h>

#include "GxAdventureCore.h"
#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "base/GxString.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGameReset.h"
#include "platform/GxInputCodes.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "scene/GxNcSceneContent.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqAvgMain.h"
#include "sound/GxSound.h"
#include "sound/GxSoundTestFiles.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

using namespace GxAvgMainNames;

// This is the top of the message window in the layout table; choices are centred in the height
// above it.
constexpr float kWindowY = 568.0f;
// This is the height of the choice pictures; the choice test adds 10 to it for a row pitch of 50.
constexpr int kChoiceHeight = 40;

// The message window draws win with a 900 x 150 client area set 20 in from its corner. The choice
// buttons draw the choice pictures, and the toggles and buttons share btn, all from the ui_test
// set that SetUp builds.
const char* const kModules =
    "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\tClientWidth\t"
    "ClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n"
    "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t20\t20\t900\t150\t0\t3\t0\r\n"
    "2\t11\ttip_namewindow\tcg/ui/\tname\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n"
    "3\t21\tbtn_select0\tui_test\tchoice\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n"
    "4\t19\ttoggle\tui_test\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"
    "5\t18\tbutton\tui_test\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n";

// Both windows get task index -1, a global name found through FindTask, and the name window starts
// hidden. The five buttons are children of the message window and are found locally through
// Widget.
const char* const kLayout =
    "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\tTop\tOrderZ\t"
    "GroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n"
    "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t568\t9000\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "2\t$UI:SeqAvgMain\t0\ttip_namewindow\t$NAMEWIN:SeqAvgMain\t-1\t1\t0\t1\t40\t520\t9010\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "3\t$MESWIN:SeqAvgMain\t0\ttoggle\tbtn_auto\t0\t1\t1\t1\t100\t160\t1\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "4\t$MESWIN:SeqAvgMain\t0\ttoggle\tbtn_skip\t0\t1\t1\t1\t200\t160\t1\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "5\t$MESWIN:SeqAvgMain\t0\tbutton\tbtn_save\t0\t1\t1\t1\t300\t160\t1\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "6\t$MESWIN:SeqAvgMain\t0\tbutton\tbtn_hide\t0\t1\t1\t1\t400\t160\t1\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "7\t$MESWIN:SeqAvgMain\t0\tbutton\tbtn_rend\t0\t1\t1\t1\t500\t160\t1\t0\t\t\t0\t0\t0\t-1\t\r\n";

// Alice appears twice, so only two stand layers are made and the second Alice row is logged as
// refused.
const char* const kCharacters =
    "#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoicePath\tVoiceVolumeID\tComment\r\n"
    "1\tAlice\t0\tcg/stand/\t\tvoices/\t0\t\r\n"
    "2\tBob\t0\tcg/stand/\t\tvoices/\t0\t\r\n"
    "3\tAlice\t0\tcg/stand/\t\tvoices/\t0\tthe same name again\r\n";

// START runs on into @left and @right until end(), so n goes 0, 1, 2, 3. ASK offers Left and
// Right, mapped to @left and @picked; @picked sets n to 3, shows a line and sets 4 after it.
// BROKEN jumps to a label that does not exist. WAITS waits for Alice and then for a character the
// table does not define.
const char* const kScript =
    "*START\n"
    "# GLOBAL INGAME $n = 0\n"
    "# $n = 1\n"
    "*@left\n"
    "# $n = 2\n"
    "*@right\n"
    "# $n = 3\n"
    "# end()\n"
    "*@picked\n"
    "# $n = 3\n"
    "# msg(\"After the choice.\")\n"
    "# $n = 4\n"
    "# end()\n"
    "*ASK\n"
    "# sel.go(\"@left\", \"@picked\")\n"
    "# sel(\"Left\", \"Right\")\n"
    "# $n = 10\n"
    "*BROKEN\n"
    "# $where = \"NOWHERE\"\n"
    "# jump($where)\n"
    "*WAITS\n"
    "# sp.wa(\"Alice\")\n"
    "# sp.wa(\"Nobody\")\n";

class GxSeqAvgMainTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        // The title carries the process id, so no two test processes running at once share a
        // title.
        WriteFile("system/sysconf.ini",
                  "APP_TITLE=AvgMainTest" + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        const std::string utf8 = "\xEF\xBB\xBF";
        WriteFile("data/db_uimodule.txt", utf8 + kModules);
        WriteFile("data/db_uilayout.txt", utf8 + kLayout);
        WriteFile("data/db_avgchar.txt", utf8 + kCharacters);
        WriteFile("cg/ui/win.png", GxSolidPng(0xFF202040, 1000, 190));
        WriteFile("cg/ui/name.png", GxSolidPng(0xFF404080, 200, 40));
        WriteFile("cg/name/Alice.png", GxSolidPng(0xFFFF00FF, 200, 40));
        WriteFile("cg/bg/red.png", GxSolidPng(0xFFFF0000, 1024, 768));
        WriteFile("cg/bg/blue.png", GxSolidPng(0xFF0000FF, 1024, 768));
        // Button pictures use GxSolidPng's default size and the three state colours that the pixel
        // checks compare with.
        WriteFile("uisrc/btn_off.png", GxSolidPng(kOffColor));
        WriteFile("uisrc/btn_on.png", GxSolidPng(kOnColor));
        WriteFile("uisrc/btn_over.png", GxSolidPng(kOverColor));
        WriteFile("uisrc/choice_off.png", GxSolidPng(kOffColor, 600, kChoiceHeight));
        WriteFile("uisrc/choice_on.png", GxSolidPng(kOnColor, 600, kChoiceHeight));
        WriteFile("uisrc/choice_over.png", GxSolidPng(kOverColor, 600, kChoiceHeight));
        WriteFile("uisrc/imageset.txt",
                  "btn_off.png\nbtn_on.png\nbtn_over.png\nchoice_off.png\nchoice_on.png\nchoice_over.png\n");
        WriteFile("uigis/keep", "");
        std::string error;
        // This builds ui_test.gis from the pictures listed in imageset.txt, the set the module
        // rows name as ui_test. It is added to the current scene content's pool once the core
        // exists.
        ASSERT_TRUE(GxNcBuildImageSetFiles(u"uisrc", u"uigis/ui_test.gis", GxNcBuildOptions(), false, error))
            << error;
        WriteFile("scripts/main.txt", kScript);
        // DebugMode decides whether setting.ini turns the debug flag on before the core is
        // started; GxSeqAvgMainDebugTest overrides it.
        WriteFile("setting.ini", DebugMode() ? "DebugModeFlag=1\n" : "");
        m_Core = GxStartAdventureCore(m_Clock);
        ASSERT_NE(m_Core, nullptr);
        GxNcSceneContent::Current()->ImageSetPool().Add(u"uigis/ui_test.gis");
        m_Driver = std::make_unique<GxCoreDriver>(*m_Core);
        m_Screen = dynamic_cast<GxSeqAvgMain*>(Manage().FindTask(kSequence));
        ASSERT_NE(m_Screen, nullptr);
        // Past the entry and the script's three statements.
        m_Driver->Step(3);
        // With the global fade's alpha at 0 the scene shows through, so pixel checks see the scene
        // and not the fade.
        Fade().SetAlpha(0);
    }

    virtual bool DebugMode() const { return false; }

    void TearDown() override
    {
        // The driver was made from *m_Core, so it is reset before the core it refers to.
        m_Driver.reset();
        m_Core.reset();
        GxGameFolderTest::TearDown();
    }

    GxTaskManage& Manage() { return *m_Core->GetTaskManage(); }
    GxUserData& Game() { return m_Core->GetUserState().data; }
    GxTaskLayer& Layer(std::u16string_view name) { return *dynamic_cast<GxTaskLayer*>(Manage().FindTask(name)); }
    GxTaskLayer& Fade() { return Layer(kGlobalFade); }
    GxTaskUIBase* Widget(std::u16string_view localName)
    {
        return dynamic_cast<GxTaskUIBase*>(m_Screen->MessageWindow()->FindTaskLocal(localName, 0));
    }
    GxTaskUIMessageWindowFx& Window() { return *m_Screen->MessageWindow(); }
    int64_t ScriptVariable(const char16_t* name)
    {
        GxOvinVariableSet* set = m_Core->GetScript()->GetMainWorker().FindVariable(name);
        // Returns -1 when the main worker has no variable of that name.
        return set ? set->m_Value.GetInt64() : -1;
    }
    uint32_t PixelAt(int x, int y)
    {
        GxImage shot;
        // Returns 0 if the screenshot fails; its alpha of 0 matches none of the opaque colours the
        // tests expect.
        return m_Driver->Screenshot(shot) ? shot.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) : 0;
    }
    // A message fully shown and waiting for the click.
    void ShowWaitingMessage(bool read = false)
    {
        // read marks the message as already read, which Control-skipping needs. RevealAll then
        // shows all of it, so the window waits for a click.
        m_Screen->StartMessage(u"Hello.", read, false, false);
        Window().RevealAll(false, false);
        ASSERT_TRUE(Window().IsClickWaiting());
    }

    // A manual clock means time passes only as the driver steps, about 16.7 ms a frame, so 4
    // frames come to about 67 ms; the tests' frame counts rely on this.
    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
    std::unique_ptr<GxCoreDriver> m_Driver;
    GxSeqAvgMain* m_Screen = nullptr;
};

TEST_F(GxSeqAvgMainTest, BuildsTheSceneTreeWithOneLayerPerNamedCharacter)
{
    for (std::u16string_view name : {kRoot, kVisual, kBGLayer, kBGWLayer, kMovieLayer, kGlobalFlash, kGlobalFade,
                                     kStand, kUI, kMesWin, kNameWin, kNameImage, kSelect, kBGTransit}) {
        EXPECT_NE(Manage().FindTask(name), nullptr) << GxUtf16ToUtf8(name);
    }
    EXPECT_EQ(Layer(kBGLayer).GetOrderZ(), -100.0f);
    EXPECT_EQ(Layer(kGlobalFlash).GetBlendMode(), 3);
    EXPECT_FALSE(Layer(kBGWLayer).IsVisible());
    // There is one stand layer per distinct name; the second Alice row is refused, and the logged
    // message names Alice.
    ASSERT_EQ(m_Screen->StandLayers().size(), 2u);
    EXPECT_NE(m_Screen->FindStandLayer(u"Alice"), nullptr);
    EXPECT_NE(m_Screen->FindStandLayer(u"Bob"), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"立ち絵レイヤー名 [Alice] は既に使用されているため作成できません"));
    // The new game at START ran its first statement and waits for nothing.
    EXPECT_EQ(ScriptVariable(u"n"), 3);
    EXPECT_EQ(Manage().GetCurrentSequenceName(), kSequence);
}

TEST_F(GxSeqAvgMainTest, ClicksFollowThePlayModesBeforeTheyAdvanceTheText)
{
    ShowWaitingMessage();
    m_Screen->PlayModes().hideMode = true;
    // Each click clears one play mode at a time, hide first and then auto. Only a click with
    // neither mode set advances the text.
    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_FALSE(m_Screen->PlayModes().hideMode);
    EXPECT_TRUE(Window().IsClickWaiting()) << "the click that shows the window again advances nothing";

    m_Screen->PlayModes().autoMode = true;
    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_FALSE(m_Screen->PlayModes().autoMode);
    EXPECT_TRUE(Window().IsClickWaiting());

    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_FALSE(Window().IsClickWaiting()) << "the next click advances the text";
}

TEST_F(GxSeqAvgMainTest, HoldsEndByClickOnlyWhenTheirMaskAllowsIt)
{
    ShowWaitingMessage();
    // This hold's mask lets only skipping end it, so the click passes through to the message.
    Game().m_Hold_WaitTime = kGxHoldSet | kGxHoldBySkip;
    Game().m_Hold_WaitTime_TimeLeft = 100000;
    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_NE(Game().m_Hold_WaitTime, 0) << "a wait that only skipping may cut short";
    EXPECT_FALSE(Window().IsClickWaiting()) << "the click went to the text";

    // With the click bit set, the same click ends the hold and clears its time left.
    Game().m_Hold_WaitTime = kGxHoldSet | kGxHoldByClick;
    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_EQ(Game().m_Hold_WaitTime, 0);
    EXPECT_EQ(Game().m_Hold_WaitTime_TimeLeft, 0);
}

TEST_F(GxSeqAvgMainTest, HoldsEndWhenTheirConditionIsOver)
{
    Game().m_Hold_WaitTime = kGxHoldDefault;
    Game().m_Hold_WaitTime_TimeLeft = 100;
    EXPECT_FALSE(m_Screen->CanProceed());
    // 100 ms are left: 4 frames, about 67 ms, fall short of that, and 7 frames, about 117 ms, pass
    // it.
    m_Driver->Step(4);
    EXPECT_NE(Game().m_Hold_WaitTime, 0) << "about 67 ms have passed";
    m_Driver->Step(3);
    EXPECT_EQ(Game().m_Hold_WaitTime, 0);
    EXPECT_TRUE(m_Screen->CanProceed());

    GxTaskLayer& alice = *m_Screen->FindStandLayer(u"Alice");
    alice.AddMoveToAction({100.0f, 0.0f, 0.0f, 0.0f}, 200, 1);
    Game().m_Hold_EndOfLayerActionSeparate = kGxHoldDefault;
    Game().m_Hold_EndOfLayerActionSeparate_LayerName = u"Alice";
    // The move takes 200 ms. After 6 frames, about 100 ms, Alice is still moving. After 14 frames,
    // about 233 ms, she is still, and the hold's layer name is cleared as well.
    m_Driver->Step(6);
    EXPECT_NE(Game().m_Hold_EndOfLayerActionSeparate, 0);
    m_Driver->Step(8);
    EXPECT_EQ(Game().m_Hold_EndOfLayerActionSeparate, 0);
    EXPECT_TRUE(Game().m_Hold_EndOfLayerActionSeparate_LayerName.empty());

    Game().m_Hold_EndOfLayerActionSeparate = kGxHoldDefault;
    Game().m_Hold_EndOfLayerActionSeparate_LayerName = u"Nobody";
    m_Driver->Step(1);
    EXPECT_EQ(Game().m_Hold_EndOfLayerActionSeparate, 0) << "a missing layer ends the hold";
}

TEST_F(GxSeqAvgMainTest, ReleaseHoldCutsShortTheFirstMatchingHoldInOrder)
{
    GxTaskLayer& bg = Layer(kBGLayer);
    // A 5000 ms move keeps the all-layers hold from ending by itself during the test.
    bg.AddMoveToAction({50.0f, 0.0f, 0.0f, 0.0f}, 5000, 1);
    Game().m_Hold_EndOfLayerActionAll = kGxHoldDefault;
    Game().m_Hold_WaitClick = kGxHoldSet | kGxHoldByClick;
    // Holds are released by mask, one per call. The click releases WaitClick and stops there. The
    // skip then releases the layer hold and finishes the move, so bg reaches x 50 at once. With no
    // hold left, the last call returns false.
    EXPECT_TRUE(m_Screen->ReleaseHold(kGxHoldByClick));
    EXPECT_EQ(Game().m_Hold_WaitClick, 0);
    EXPECT_NE(Game().m_Hold_EndOfLayerActionAll, 0) << "one hold per call";
    EXPECT_TRUE(m_Screen->ReleaseHold(kGxHoldBySkip));
    EXPECT_EQ(Game().m_Hold_EndOfLayerActionAll, 0);
    EXPECT_EQ(bg.GetPos().x, 50.0f) << "the scene's actions were finished";
    EXPECT_FALSE(m_Screen->ReleaseHold(kGxHoldDefault));
}

TEST_F(GxSeqAvgMainTest, SkipStopsAtUnreadTextUnlessThePlayerAllowsIt)
{
    m_Screen->StartMessage(u"A long line that takes a while to appear.", false, false, false);
    m_Screen->PlayModes().skipMode = true;
    // Two frames with skip on leave unread text unrevealed. Allowing unread skipping reveals it
    // all and passes the click wait within two more frames.
    m_Driver->Step(2);
    EXPECT_GT(Window().GetRemainingChars(), 0) << "unread text is not skipped";

    m_Core->GetUserState().config.m_AllowSkipUnreadText = true;
    m_Driver->Step(2);
    EXPECT_EQ(Window().GetRemainingChars(), 0);
    EXPECT_FALSE(Window().IsClickWaiting()) << "skipping also passed the click wait";

    // A click while skipping only switches skipping off.
    ShowWaitingMessage();
    m_Core->GetUserState().config.m_AllowSkipUnreadText = false;
    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_FALSE(m_Screen->PlayModes().skipMode);
    EXPECT_TRUE(Window().IsClickWaiting());
}

TEST_F(GxSeqAvgMainTest, HoldingControlSkipsReadText)
{
    // The text is read, so holding Control skips it; once the key is up, a new read message waits
    // again.
    ShowWaitingMessage(true);
    m_Driver->KeyDown(GxVK::kControl);
    m_Driver->Step(2);
    EXPECT_FALSE(Window().IsClickWaiting());
    m_Driver->KeyUp(GxVK::kControl);
    m_Driver->Step(1);
    ShowWaitingMessage(true);
    m_Driver->Step(2);
    EXPECT_TRUE(Window().IsClickWaiting()) << "skipping ends with the key";
}

TEST_F(GxSeqAvgMainTest, AutoPlayAdvancesAfterTheWaitTime)
{
    // With a 500 ms auto wait, 20 frames (about 333 ms) still wait, and 35 frames (about 583 ms)
    // have advanced.
    m_Core->GetUserState().config.m_AutoWaitTime = 500;
    ShowWaitingMessage();
    m_Screen->PlayModes().autoMode = true;
    m_Screen->PlayModes().autoWaitLeft = 500;
    m_Driver->Step(20);
    EXPECT_TRUE(Window().IsClickWaiting()) << "about 333 ms";
    m_Driver->Step(15);
    EXPECT_FALSE(Window().IsClickWaiting());
}

TEST_F(GxSeqAvgMainTest, AutoPlayWaitsForTheVoiceWhenThePlayerAsks)
{
    // A voice far longer than the test, so it plays throughout.
    const GxSoundFormat format = GxSoundFormatPcm(1, 22050, 16);
    // This is 22050 samples a second at 2 bytes each for 60 seconds: a minute of silence, far
    // longer than the 30 frames stepped.
    WriteFile("voices/long.wav", GxTestWav(format, std::string(22050 * 2 * 60, '\0')));
    GxUserConfig& config = m_Core->GetUserState().config;
    config.m_AutoWaitTime = 100;
    ShowWaitingMessage();
    ASSERT_TRUE(GxSoundPlay(8, u"voices/long.wav", 0, 0, 0, 0, 0, 0));
    m_Screen->PlayModes().autoMode = true;
    // 20 frames, about 333 ms, pass the 100 ms auto wait, yet the window still waits while channel
    // 8 plays. With m_WaitVoiceEndOnAutoMode off it advances within 10 frames, and the advance
    // stops the voice.
    m_Driver->Step(20);
    EXPECT_TRUE(Window().IsClickWaiting()) << "the voice still plays";

    config.m_WaitVoiceEndOnAutoMode = false;
    m_Driver->Step(10);
    EXPECT_FALSE(Window().IsClickWaiting());
    EXPECT_FALSE(GxSoundIsPlaying(8)) << "advancing stopped the voice";
}

// With the quit dialog open Space does not hide (the system screen's tests).
TEST_F(GxSeqAvgMainTest, SpaceHidesTheWindowAndReturnShowsIt)
{
    m_Driver->Key(GxVK::kSpace);
    m_Driver->Step(2);
    EXPECT_TRUE(m_Screen->PlayModes().hideMode);
    // While the window is hidden the screen cannot proceed; Return shows it again.
    EXPECT_FALSE(m_Screen->CanProceed());
    m_Driver->Key(GxVK::kReturn);
    m_Driver->Step(2);
    EXPECT_FALSE(m_Screen->PlayModes().hideMode);
}

TEST_F(GxSeqAvgMainTest, ChoicesAreCentredAboveTheWindowAndTheChosenLabelRunsNext)
{
    GxUserData& game = Game();
    const int count = GxSystemConfig::kChoiceCount;
    for (int i = 1; i <= count; ++i) {
        game.m_SelectMenuItemList[i].m_Text = u"choice";
    }
    m_Screen->ShowSelection();
    EXPECT_TRUE(game.m_IsSelecting);
    auto* first = dynamic_cast<GxTaskUIBase*>(
        dynamic_cast<GxTaskFolder*>(Manage().FindTask(kSelect))->FindTaskLocal(kSelectButton, 1));
    ASSERT_NE(first, nullptr);
    // With kChoiceCount rows 50 apart, the block is centred above y 568. x centres the 600-wide
    // picture in 1024 at 212, then shifts 32 left to 180, where the slide starts.
    const float pitch = kChoiceHeight + 10;
    EXPECT_EQ(first->GetPos().y, (kWindowY - count * pitch) / 2.0f);
    EXPECT_EQ(first->GetPos().x, (1024.0f - 600.0f) / 2.0f - 32.0f);

    // Three texts: the others are hidden.
    for (int i = 4; i <= count; ++i) {
        game.m_SelectMenuItemList[i].m_Visible = false;
    }
    // Choice 2 runs @right, which sets n to 3. The hash lets the permanent record mark choice 2 of
    // this question as chosen.
    game.m_SelectMenuItemList[2].m_Label = u"@right";
    game.m_SelectHash = u"main.txt:9";
    // The script stands where a choice was asked for.
    ASSERT_TRUE(m_Core->GetScript()->GetMainWorker().Start(u"START", nullptr));
    m_Screen->ShowSelection();
    // Only choices 1 to 3 stay visible, so the first now sits at (568 - 3 * 50) / 2 = 209.
    m_Driver->Step(30);
    EXPECT_EQ(first->GetPos().y, (kWindowY - 3 * pitch) / 2.0f);
    EXPECT_EQ(first->GetPos().x, (1024.0f - 600.0f) / 2.0f) << "slid in by 32";
    m_Screen->SelectItem(2);
    EXPECT_FALSE(game.m_IsSelecting);
    EXPECT_EQ(game.m_LastSelectNum, 2);
    EXPECT_TRUE(m_Core->GetUserState().perman.IsMenuSelected(u"main.txt:9", 2));
    EXPECT_TRUE(game.m_SelectHash.empty()) << "the list is reset";
    m_Driver->Step(40);
    EXPECT_EQ(ScriptVariable(u"n"), 3) << "the script went on at @right";
}

TEST_F(GxSeqAvgMainTest, AChoiceWithAMissingLabelStopsTheScript)
{
    ASSERT_TRUE(m_Core->GetScript()->GetMainWorker().Start(u"START", nullptr));
    Game().m_SelectMenuItemList[1].m_Text = u"go";
    // @nowhere is not a label in the script, so choosing it logs the choice number and label and
    // stops the script with an error.
    Game().m_SelectMenuItemList[1].m_Label = u"@nowhere";
    m_Screen->ShowSelection();
    m_Screen->SelectItem(1);
    EXPECT_TRUE(m_Log.Contains(u"選択肢[1]番のラベル [@nowhere] が見つかりません"));
    EXPECT_TRUE(m_Core->GetScript()->GetOvin().m_ErrorStop);
}

TEST_F(GxSeqAvgMainTest, AScriptedChoiceWaitsForTheClickAndRunsItsLabel)
{
    ASSERT_TRUE(GxStartNewGameAt(m_Core->GetGame(), u"ASK"));
    Fade().SetAlpha(0);
    // Forty frames let the script reach sel and show the choices.
    m_Driver->Step(40);
    ASSERT_TRUE(Game().m_IsSelecting);
    EXPECT_EQ(ScriptVariable(u"n"), 0) << "the script waits at the choice";
    auto* right = dynamic_cast<GxTaskUIBase*>(
        dynamic_cast<GxTaskFolder*>(Manage().FindTask(kSelect))->FindTaskLocal(kSelectButton, 2));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetText(), u"Right");
    const GxVec4 at = right->GetWorldPos();
    // The click lands at the centre of the 600 x 40 choice picture.
    m_Driver->Click(at.x + 300.0f, at.y + 20.0f);
    m_Driver->Step(40);
    EXPECT_FALSE(Game().m_IsSelecting);
    EXPECT_EQ(Game().m_LastSelectNum, 2);
    // Choice 2 maps to @picked, which sets n to 3 and then waits at its message, so the n = 10
    // after sel never runs.
    EXPECT_EQ(ScriptVariable(u"n"), 3) << "@picked ran, and the statement after the choice did not";
    EXPECT_FALSE(right->IsVisible()) << "the faded choices are gone";
    // Clicks where the choice was reach the text again.
    Window().RevealAll(false, false);
    // With the choices hidden, a click at the same spot goes to the message, which lets @picked go
    // on and set n to 4.
    m_Driver->Click(at.x + 300.0f, at.y + 20.0f);
    m_Driver->Step(3);
    EXPECT_EQ(ScriptVariable(u"n"), 4);
}

TEST_F(GxSeqAvgMainTest, WaitingForACharacterHoldsUntilItsLayerIsStill)
{
    // The move takes 300 ms; after 25 frames, about 417 ms, it is done. The hold then ends and
    // sp.wa("Nobody") runs, logging the missing layer.
    m_Screen->FindStandLayer(u"Alice")->AddMoveToAction({100.0f, 0.0f, 0.0f, 0.0f}, 300, 1);
    ASSERT_TRUE(m_Core->GetScript()->GetMainWorker().Start(u"WAITS", nullptr));
    m_Driver->Step(2);
    EXPECT_NE(Game().m_Hold_EndOfLayerActionSeparate, 0);
    EXPECT_EQ(Game().m_Hold_EndOfLayerActionSeparate_LayerName, u"Alice");
    m_Driver->Step(25);
    EXPECT_TRUE(m_Log.Contains(u"レイヤーが見つかりません。命令が間違っているかキャラ名[Nobody]は未定義です"))
        << "the next statement ran once Alice stood still";
}

TEST_F(GxSeqAvgMainTest, TheSpeakerShowsAsTextOrPictureByMode)
{
    auto* nameWindow = dynamic_cast<GxTaskUIBase*>(Manage().FindTask(kNameWin));
    GxTaskLayer& picture = Layer(kNameImage);
    struct Case {
        const char16_t* name;
        int mode;
        bool window;
        const char16_t* text;
        bool picture;
    };
    // Mode 1 shows the name as text. Mode 2 shows only a picture, which Alice has in cg/name and
    // Bob lacks, so Bob gets no window. Mode 3 uses the picture when there is one and the text
    // otherwise. An empty name or mode 0 hides both.
    const Case cases[] = {
        {u"Bob", 1, true, u"Bob", false},   {u"Alice", 1, true, u"Alice", false}, {u"Bob", 2, false, u"", false},
        {u"Alice", 2, true, u"", true},     {u"Bob", 3, true, u"Bob", false},     {u"Alice", 3, true, u"", true},
        {u"", 3, false, u"", false},        {u"Bob", 0, false, u"", false},
    };
    for (const Case& c : cases) {
        m_Screen->SetSpeakerName(c.name, c.mode);
        const std::string what = GxUtf16ToUtf8(c.name) + " mode " + std::to_string(c.mode);
        EXPECT_EQ(nameWindow->IsVisible(), c.window) << what;
        EXPECT_EQ(nameWindow->GetText(), c.text) << what;
        EXPECT_EQ(picture.IsVisible(), c.picture) << what;
    }
}

TEST_F(GxSeqAvgMainTest, ABackgroundTransitionWithoutRuleIsOverAtHalfItsTime)
{
    Layer(kBGLayer).SetPictureContent(u"cg/bg/red.png", 0);
    m_Driver->Step(1);
    EXPECT_EQ(PixelAt(512, 300), 0xFFFF0000u);
    // The transition runs 1000 ms with no rule picture. After 6 frames, about 100 ms, the red
    // channel is still above 0x80. After 32 frames, about 533 ms, the screen is wholly blue though
    // the transition runs on. After 72 frames, about 1200 ms, it has ended and its layer is
    // hidden.
    ASSERT_TRUE(m_Screen->StartBGTransit(u"cg/bg/blue.png", u"", 1000, true));
    m_Driver->Step(6);
    const uint32_t early = PixelAt(512, 300);
    EXPECT_GT(early >> 16 & 0xFF, 0x80u) << "still mostly the old picture at 0.1";
    m_Driver->Step(26);
    EXPECT_EQ(PixelAt(512, 300), 0xFF0000FFu) << "past half the time";
    EXPECT_TRUE(m_Screen->IsBGTransiting());
    m_Driver->Step(40);
    EXPECT_FALSE(m_Screen->IsBGTransiting());
    EXPECT_FALSE(Layer(kBGTransit).IsVisible());
}

class GxSeqAvgMainDebugTest : public GxSeqAvgMainTest {
protected:
    bool DebugMode() const override { return true; }
};

TEST_F(GxSeqAvgMainDebugTest, AScriptErrorIsShownOverTheSceneInDebugMode)
{
    // BROKEN jumps to a missing label, so the script stops with an error within three frames.
    ASSERT_TRUE(GxStartNewGameAt(m_Core->GetGame(), u"BROKEN"));
    Layer(kBGLayer).SetPictureContent(u"cg/bg/blue.png", 0);
    Fade().SetAlpha(0);
    m_Driver->Step(3);
    ASSERT_TRUE(m_Core->GetScript()->GetOvin().m_ErrorStop);
    // A quarter of the blue shows through the dark red banner.
    EXPECT_EQ(PixelAt(1000, 4), 0xFF30003Fu) << "the shaded banner at the top";
    // Only the top band is shaded; the scene below it still shows plain blue.
    EXPECT_EQ(PixelAt(1000, 300), 0xFF0000FFu) << "the scene below";
    // The game stays responsive: the window still hides and shows.
    m_Driver->Key(GxVK::kSpace);
    m_Driver->Step(2);
    EXPECT_TRUE(m_Screen->PlayModes().hideMode);
}

TEST_F(GxSeqAvgMainTest, AScriptErrorStaysInTheLogOutsideDebugMode)
{
    ASSERT_TRUE(GxStartNewGameAt(m_Core->GetGame(), u"BROKEN"));
    Layer(kBGLayer).SetPictureContent(u"cg/bg/blue.png", 0);
    Fade().SetAlpha(0);
    m_Driver->Step(3);
    ASSERT_TRUE(m_Core->GetScript()->GetOvin().m_ErrorStop);
    EXPECT_TRUE(m_Log.Contains(u"NOWHERE"));
    // Without debug mode nothing covers the top of the scene, and the error is only logged.
    EXPECT_EQ(PixelAt(1000, 4), 0xFF0000FFu);
}

TEST_F(GxSeqAvgMainTest, ReplayModeSwapsTheSaveButtonsForTheReturnButton)
{
    EXPECT_TRUE(Widget(u"btn_save")->IsVisible());
    EXPECT_FALSE(Widget(u"btn_rend")->IsVisible());
    Game().m_ReplayMode = true;
    // OnSequenceStart reads m_ReplayMode again and swaps which message-window buttons are visible.
    m_Screen->OnSequenceStart();
    EXPECT_FALSE(Widget(u"btn_save")->IsVisible());
    EXPECT_TRUE(Widget(u"btn_rend")->IsVisible());
}

} // namespace
