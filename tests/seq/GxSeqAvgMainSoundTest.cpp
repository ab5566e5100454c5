// The adventure screen and the sound it waits for, heard by mixing in memory:
// a voice starts on its channel when its line shows, and a hold on a voice or
// an effect ends once its channel has played out, however long that takes.
// The test owns the sound system the game plays into and never starts its
// output, so only the test's own pulls move the sounds on.
#include <gtest/gtest.h>

#include <unistd.h>

#include "GxAdventureCore.h"
#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "base/GxString.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGameReset.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqAvgMain.h"
#include "sound/GxSound.h"
#include "sound/GxSoundSystem.h"
#include "sound/GxSoundTestFiles.h"
#include "sound/GxSoundTestMix.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

using namespace GxAvgMainNames;

constexpr int kVoiceChannel = 8;
constexpr uint32_t kSoundFrames = 22050;  // half a second

const char* const kModules =
    "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\tClientWidth\t"
    "ClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n"
    "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t20\t20\t900\t150\t0\t3\t0\r\n";

const char* const kLayout =
    "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\tTop\tOrderZ\t"
    "GroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n"
    "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t568\t9000\t0\t\t\t0\t0\t0\t-1\t\r\n";

const char* const kCharacters =
    "#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoicePath\tVoiceVolumeID\tComment\r\n"
    "1\tAlice\t0\tcg/stand/\t\tvoices/\t0\t\r\n";

const char* const kScript =
    "*START\n"
    "# GLOBAL INGAME $done = 0\n"
    "# end()\n"
    "*TALK\n"
    "Before the voice.\n"
    "# vo(\"hello\")\n"
    "Alice「Hello.」\n"
    "After the voice.\n"
    "*VOICE_WAIT\n"
    "# vo(\"hello\")\n"
    "# vo.wa()\n"
    "# $done = 1\n"
    "# end()\n"
    "*EFFECT_WAIT\n"
    "# se(\"knock\")\n"
    "# se.wa()\n"
    "# $done = 1\n"
    "# end()\n";

class GxSeqAvgMainSoundTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        WriteFile("system/sysconf.ini", "APP_TITLE=AvgMainSoundTest" + std::to_string(getpid()) +
                                            "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
        const std::string utf8 = "\xEF\xBB\xBF";
        WriteFile("data/db_uimodule.txt", utf8 + kModules);
        WriteFile("data/db_uilayout.txt", utf8 + kLayout);
        WriteFile("data/db_avgchar.txt", utf8 + kCharacters);
        WriteFile("cg/ui/win.png", GxSolidPng(0xFF202040, 1000, 190));
        WriteSound("voices/hello.wav");
        WriteSound("sounds/se/knock.wav");
        WriteFile("scripts/main.txt", kScript);
        m_Core = GxStartAdventureCore(m_Clock);
        ASSERT_NE(m_Core, nullptr);
        // Made after the core's, so the game plays into this one.
        m_Sound = std::make_unique<GxSoundSystem>();
        m_Driver = std::make_unique<GxCoreDriver>(*m_Core);
        m_Driver->Step(3);
    }

    void TearDown() override
    {
        m_Driver.reset();
        m_Sound.reset();
        m_Core.reset();
        GxGameFolderTest::TearDown();
    }

    // A stereo sound of kSoundFrames whose every sample is 1000.
    void WriteSound(const std::string& name)
    {
        WriteFile(name, GxTestWav(GxSoundFormatPcm(2, 44100, 16),
                                  GxTestBytes(std::vector<int16_t>(static_cast<size_t>(kSoundFrames) * 2, 1000))));
    }

    void StartNewGameAt(std::u16string_view label)
    {
        ASSERT_TRUE(GxStartNewGameAt(m_Core->GetGame(), label));
        dynamic_cast<GxTaskLayer*>(m_Core->GetTaskManage()->FindTask(kGlobalFade))->SetAlpha(0);
        m_Driver->Step(3);
    }

    GxUserData& Game() { return m_Core->GetUserState().data; }
    GxTaskUIMessageWindowFx& Window()
    {
        return *dynamic_cast<GxSeqAvgMain*>(m_Core->GetTaskManage()->FindTask(kSequence))->MessageWindow();
    }
    int64_t Done()
    {
        GxOvinVariableSet* set = m_Core->GetScript()->GetMainWorker().FindVariable(u"done");
        return set ? set->m_Value.GetInt64() : -1;
    }
    // Shows the rest of the current line at once, as a first click would.
    void ShowWholeLine()
    {
        Window().RevealAll(false, false);
        ASSERT_TRUE(Window().IsClickWaiting());
    }
    bool Heard() { return GxTestMix(*m_Sound, 1024)[200] != 0; }

    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
    std::unique_ptr<GxSoundSystem> m_Sound;
    std::unique_ptr<GxCoreDriver> m_Driver;
};

TEST_F(GxSeqAvgMainSoundTest, AVoiceStartsOnItsChannelWhenItsLineShowsAndEndsWithTheClickPastIt)
{
    StartNewGameAt(u"TALK");
    EXPECT_EQ(Window().GetText(), u"Before the voice.");
    ShowWholeLine();
    m_Driver->Step(5);
    EXPECT_FALSE(GxSoundIsPlaying(kVoiceChannel)) << "the voice waits for its line";
    EXPECT_FALSE(Heard());

    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_EQ(Window().GetText(), u"Alice「Hello.」");
    for (int channel = 0; channel < kGxSoundChannelCount; ++channel) {
        EXPECT_EQ(GxSoundIsPlaying(channel), channel == kVoiceChannel) << channel;
    }
    EXPECT_TRUE(Heard());

    ShowWholeLine();
    m_Driver->Click(600, 300);
    m_Driver->Step(2);
    EXPECT_EQ(Window().GetText(), u"After the voice.");
    EXPECT_FALSE(GxSoundIsPlaying(kVoiceChannel)) << "the click past the line stops its voice";
    EXPECT_FALSE(Heard());
}

TEST_F(GxSeqAvgMainSoundTest, AWaitForAVoiceOrAnEffectEndsWhenItsSoundHasPlayedOut)
{
    using Hold = int32_t GxUserData::*;
    const struct {
        const char16_t* label;
        Hold hold;
        int channel;
    } cases[] = {
        {u"VOICE_WAIT", &GxUserData::m_Hold_EndOfVoice, kVoiceChannel},
        {u"EFFECT_WAIT", &GxUserData::m_Hold_EndOfSE, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GxUtf16ToUtf8(c.label));
        StartNewGameAt(c.label);
        ASSERT_NE(Game().*c.hold, 0);
        ASSERT_TRUE(GxSoundIsPlaying(c.channel));
        // A second of frames, twice the sound's length: nothing has pulled
        // it, so it is still playing and the story still waits.
        m_Driver->Step(60);
        EXPECT_NE(Game().*c.hold, 0);
        EXPECT_EQ(Done(), 0);

        GxTestMix(*m_Sound, kSoundFrames / 2);
        m_Driver->Step(2);
        EXPECT_NE(Game().*c.hold, 0) << "half of it heard";

        GxTestMix(*m_Sound, kSoundFrames);
        EXPECT_FALSE(GxSoundIsPlaying(c.channel));
        m_Driver->Step(2);
        EXPECT_EQ(Game().*c.hold, 0);
        EXPECT_EQ(Done(), 1) << "the script went on";
    }
}

} // namespace
