// The script's sound builtins: their folders, defaults and slots, and what a
// missing file does with and without the developer's switches.
#include <gtest/gtest.h>

#include "GxAvgBuiltinFixture.h"
#include "base/GxString.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"
#include "sound/GxSoundPlayerStream.h"
#include "sound/GxSoundTestMix.h"

// The four labels run in order against one fixture, so each step sees the channels and the music
// record that the step before left behind.
TEST_F(GxAvgBuiltinTest, MusicStartsSkipsTheSamePieceCrossfadesAndStops)
{
    WriteSound("bgms/theme.wav", 44100, 100);
    LoadScript("*PLAY\n# bgm(\"theme\", 500, 0, 1200)\n# end()\n"
               "*SAME\n# bgm(\"theme\", 500, 0, 0, 1)\n# end()\n"
               "*AGAIN\n# bgm(\"theme\", 300)\n# end()\n"
               "*STOP\n# bgm(\"\", 2000)\n# end()\n");
    ASSERT_TRUE(RunFrom(u"PLAY"));
    ASSERT_TRUE(GxSoundIsPlaying(0));
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeIn);
    // The record is bound once as a reference, so every later check reads the same record after
    // each builtin has updated it.
    const GxSoundRecord& record = *m_Game.SoundRecord(GxSoundRecordKind::Music);
    EXPECT_EQ(record.m_FileName, u"bgms/theme.wav");
    EXPECT_EQ(record.m_Loop, 0);
    EXPECT_EQ(record.m_LoopPosTime, 1200u);
    EXPECT_EQ(record.m_FadeInTime, 500);

    // SAME names the piece already playing, so nothing starts on channel 1. The loop position of
    // 1200 recorded by PLAY stays, even though SAME passes 0 for it.
    ASSERT_TRUE(RunFrom(u"SAME"));
    EXPECT_FALSE(GxSoundIsPlaying(1));
    EXPECT_EQ(record.m_LoopPosTime, 1200u);

    // Unlike SAME, AGAIN restarts the piece as a crossfade: channel 0 fades out while channel 1
    // starts. The record takes the new fade-in of 300 and a loop position of 0.
    ASSERT_TRUE(RunFrom(u"AGAIN"));
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeOut);
    EXPECT_TRUE(GxSoundIsPlaying(1));
    EXPECT_EQ(record.m_LoopPosTime, 0u);
    EXPECT_EQ(record.m_FadeInTime, 300);

    // An empty name stops the music: the record's file name is cleared and the playing channel 1
    // fades out over the 2000 given.
    ASSERT_TRUE(RunFrom(u"STOP"));
    EXPECT_TRUE(record.m_FileName.empty());
    EXPECT_EQ(GxSoundGetChannel(1)->GetFadeMode(), kGxSoundFadeOut);
    // The channel still plays at 2999 on the fixture's sound clock and is gone at 3000, so the
    // fade's end falls exactly on tick 3000.
    SetSoundClock(2999);
    GxSoundUpdate();
    EXPECT_TRUE(GxSoundIsPlaying(1));
    SetSoundClock(3000);
    GxSoundUpdate();
    EXPECT_FALSE(GxSoundIsPlaying(1));
}

// Each of the ten builtins runs alone and must leave exactly one of channels 4 to 11 playing.
// Effects use 4 to 7 and voices 8 to 11, and each plain name shares the channel of its slot 0.
TEST_F(GxAvgBuiltinTest, EffectAndVoiceBuiltinsPlayOnTheirSlotsChannels)
{
    WriteSound("sounds/se/door.wav", 44100, 100);
    WriteSound("voices/b/hello.wav", 44100, 100);
    WriteSound("voices/a/hello.wav", 44100, 100);
    // Both character folders hold hello.wav. The checks below show that a voice call naming no
    // character resolves to row 2 and its folder.
    m_Databases.avgChar.GetRow(2)->VoicePath = u"voices/b/";
    m_Databases.avgChar.GetRow(6)->VoicePath = u"voices/a/";
    const struct {
        const char* name;
        int channel;
    } cases[] = {{"se", 4},   {"se_0", 4}, {"se_1", 5}, {"se_2", 6}, {"se_3", 7},
                 {"vo", 8},   {"vo_0", 8}, {"vo_1", 9}, {"vo_2", 10}, {"vo_3", 11}};
    std::string source;
    for (const auto& c : cases) {
        // Channels from 8 upward are voices and get the voice file; the others get the effect
        // file.
        const char* argument = c.channel >= 8 ? "(\"hello\")" : "(\"door\")";
        // Each case becomes its own label, T_ plus the builtin's name, and end() makes a run stop
        // there.
        source += "*T_" + std::string(c.name) + "\n# " + c.name + argument + "\n# end()\n";
    }
    LoadScript(source);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunFrom(GxUtf8ToUtf16("T_" + std::string(c.name))));
        // All eight channels are checked, so a builtin that also started another slot fails.
        for (int channel = 4; channel < 12; ++channel) {
            EXPECT_EQ(GxSoundIsPlaying(channel), channel == c.channel) << channel;
        }
        if (c.channel >= 8) {
            // Voice slot n keeps its record at index n, hence the channel minus 8. Effect records
            // are indexed the same way from channel 4.
            const GxSoundRecord& record = m_Game.VoiceRecords()[c.channel - 8];
            EXPECT_EQ(record.m_FileName, u"voices/b/hello.wav");
            EXPECT_EQ(record.m_CharID, 2);
        } else {
            EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Effect, c.channel - 4)->m_FileName, u"sounds/se/door.wav");
        }
        // The channel is stopped before the next case, so that case's all-channels check does not
        // see this one.
        GxSoundStop(c.channel);
    }
}

TEST_F(GxAvgBuiltinTest, EffectsPlayOnceUnlessLoopedUntilStopped)
{
    // The sample value 300 lets the mix below tell one sounding effect (300) from two (600).
    WriteSound("sounds/se/knock.wav", 4410, 300);  // 0.1 s
    LoadScript("*START\n# se(\"knock\")\n# se_1(\"knock\", 0, 0)\n# end()\n"
               "*STOP\n# se_1()\n# end()\n");
    ASSERT_TRUE(RunFrom(u"START"));
    // Called with no loop argument, se records a loop value of 1, which plays once. se_1's
    // explicit 0 records loop 0, which repeats until stopped.
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Effect, 0)->m_Loop, 1);
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Effect, 1)->m_Loop, 0);
    const std::vector<int16_t> out = GxTestMix(m_Sound, 44100);
    // Sample 100 falls inside the first 0.1 s, where both effects sound and add to 600. Near the
    // end of the mix only the looping effect remains, at 300.
    EXPECT_EQ(out[100], 600);
    EXPECT_EQ(out[2 * 44100 - 2], 300);
    EXPECT_FALSE(GxSoundIsPlaying(4));
    ASSERT_TRUE(GxSoundIsPlaying(5));
    // se_1 with no arguments stops its slot's channel and clears that slot's record.
    ASSERT_TRUE(RunFrom(u"STOP"));
    EXPECT_FALSE(GxSoundIsPlaying(5));
    EXPECT_TRUE(m_Game.SoundRecord(GxSoundRecordKind::Effect, 1)->m_FileName.empty());
}

// Every case runs twice. With no switches, the missing file is passed over and the run completes.
// With all four switches on, the run fails and logs a message naming the builtin and the path it
// looked up.
TEST_F(GxAvgBuiltinTest, MissingSoundFilesStopTheScriptOnlyWhenTheirSwitchIsOn)
{
    WriteSound("bgms/theme.wav", 44100, 100);
    m_Databases.avgChar.GetRow(1)->VoicePath = u"voices/a/";
    const struct {
        const char* statement;
        const char* switchKey;
        // The bracket holds the path that was searched: bgms/ for music, sounds/bgvs/ and
        // sounds/se/ for the others, and only the given name for a voice.
        std::u16string message;
    } cases[] = {
        {"bgm(\"none\")", "ErrorStopNotFound_BGM", u"bgm:BGMファイルが見つかりません[bgms/none]"},
        {"bgv(\"none\")", "ErrorStopNotFound_BGV", u"bgv:BGVファイルが見つかりません[sounds/bgvs/none]"},
        {"se_2(\"none\")", "ErrorStopNotFound_SE", u"se_2:SEファイルが見つかりません[sounds/se/none]"},
        {"vo_1(\"none\")", "ErrorStopNotFound_VO", u"vo_1:ボイスファイルが見つかりません[none]"},
    };
    std::string source;
    for (size_t i = 0; i < std::size(cases); ++i) {
        source += "*C" + std::to_string(i) + "\n# " + cases[i].statement + "\n# end()\n";
    }
    LoadScript(source);
    // Music is started directly, so the checks after the first loop can show that a missing bgm
    // leaves the running piece and its record alone.
    GxGameSoundPlayBGM(u"bgms/theme.wav", 0, 0, 0, 0, false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(RunFrom(GxUtf8ToUtf16(std::string("C").append(std::to_string(i))))) << cases[i].statement;
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_FileName, u"bgms/theme.wav");  // untouched
    EXPECT_TRUE(GxSoundIsPlaying(0));
    // Channel 1 staying silent shows that the failed bgm began no crossfade.
    EXPECT_FALSE(GxSoundIsPlaying(1));

    std::string switches;
    for (const auto& c : cases) {
        // Each switch is a key=1 line ended by CRLF, and all four go into one block.
        switches += std::string(c.switchKey) + "=1\r\n";
    }
    SetDeveloperSwitches(switches);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].statement);
        // The log is cleared for each case, so Contains can only match this case's message.
        m_Log.Clear();
        EXPECT_FALSE(RunFrom(GxUtf8ToUtf16(std::string("C").append(std::to_string(i)))));
        EXPECT_TRUE(m_Log.Contains(cases[i].message));
    }
}

TEST_F(GxAvgBuiltinTest, SoundBuiltinsAreNotAvailableWithoutAGame)
{
    WriteSound("bgms/theme.wav", 44100, 100);
    LoadScript("*MAIN\n# bgm(\"theme\")\n# end()\n");
    // With the main worker's user state set to null there is no game to act on. bgm fails with its
    // message and starts nothing on channel 0.
    m_Runtime->GetMainWorker().SetUserState(nullptr);
    EXPECT_FALSE(RunFrom(u"MAIN"));
    EXPECT_TRUE(m_Log.Contains(u"bgm:この実行環境では使用できない命令です"));
    EXPECT_FALSE(GxSoundIsPlaying(0));
}
