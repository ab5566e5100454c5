// The wait builtins: which hold each sets, with which flags, and what else
// it touches.
#include <gtest/gtest.h>

#include "GxAvgBuiltinFixture.h"
#include "base/GxString.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"

// For each wait statement the test clears every hold, runs it, and checks three things: the flags
// on just the named hold, whether the window was hidden, and which layer the separate-layer hold
// names. Zeroing that one hold must then leave no hold set.
TEST_F(GxAvgBuiltinTest, EachWaitSetsOnlyItsHoldWithBitZeroAndTheDefaultFlags)
{
    using Hold = int32_t GxUserData::*;
    // Each case names its hold through a pointer to an int32_t member of GxUserData, read and
    // cleared with m_Game.*c.hold. Every expected flag value is odd, so bit zero is always set.
    const struct {
        const char* statement;
        Hold hold;
        int32_t flags;
        bool hide;
        // The layer is empty where the wait names none; bg.wa and ev.wa both wait on the
        // background layer.
        std::u16string_view layer;
    } cases[] = {
        {"wa.click()", &GxUserData::m_Hold_WaitClick, 15, false, u""},
        {"wa.click(0, 8)", &GxUserData::m_Hold_WaitClick, 11, false, u""},  // a click always ends it
        {"wa.click(1, 0)", &GxUserData::m_Hold_WaitClick, 3, true, u""},
        {"wa.time(1500, 0, 1)", &GxUserData::m_Hold_WaitTime, 1, false, u""},
        {"wa.time()", &GxUserData::m_Hold_WaitTime, 15, false, u""},
        {"wa.layer()", &GxUserData::m_Hold_EndOfLayerActionAll, 15, false, u""},
        {"mv.wa(0, 4)", &GxUserData::m_Hold_EndOfMovie, 5, false, u""},
        {"bgm.wa()", &GxUserData::m_Hold_EndOfBGM, 15, false, u""},
        {"bgv.wa(1)", &GxUserData::m_Hold_EndOfBGV, 15, true, u""},
        {"se.wa(\"\", 8)", &GxUserData::m_Hold_EndOfSE, 9, false, u""},
        {"vo.wa()", &GxUserData::m_Hold_EndOfVoice, 15, false, u""},
        {"bg.wa()", &GxUserData::m_Hold_EndOfLayerActionSeparate, 15, false, u"$BGLAYER:SeqAvgMain"},
        {"ev.wa(0, 2)", &GxUserData::m_Hold_EndOfLayerActionSeparate, 3, false, u"$BGLAYER:SeqAvgMain"},
        {"flash.wa()", &GxUserData::m_Hold_EndOfLayerActionSeparate, 15, false, u"$GLOBALFLASH:SeqAvgMain"},
    };
    std::string source;
    for (size_t i = 0; i < std::size(cases); ++i) {
        source += "*C" + std::to_string(i) + "\n# " + cases[i].statement + "\n# end()\n";
    }
    LoadScript(source);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.statement);
        m_Game.ClearHolds();
        // The hide flag is reset before each run, so the expectation reflects only this statement.
        m_Game.m_HideWindowByCommandFlag = false;
        ASSERT_TRUE(RunFrom(GxUtf8ToUtf16(std::string("C").append(std::to_string(i)))));
        EXPECT_EQ(m_Game.*c.hold, c.flags);
        EXPECT_EQ(m_Game.m_HideWindowByCommandFlag, c.hide);
        EXPECT_EQ(m_Game.m_Hold_EndOfLayerActionSeparate_LayerName, c.layer);
        m_Game.*c.hold = 0;
        EXPECT_FALSE(m_Game.IsAnyHoldSet());
    }
    // C3 and C4 are run again to read the time left: 1500 comes from wa.time's first argument.
    ASSERT_TRUE(RunFrom(u"C3"));
    EXPECT_EQ(m_Game.m_Hold_WaitTime_TimeLeft, 1500);
    ASSERT_TRUE(RunFrom(u"C4"));  // a time of 0 ends at the next update
    EXPECT_EQ(m_Game.m_Hold_WaitTime_TimeLeft, 0);
}

// vo.wa clears every voice record's name, character and loop, while the voices on channels 8 and
// 10 keep playing.
TEST_F(GxAvgBuiltinTest, WaitingForVoicesForgetsThemButLetsThemPlay)
{
    m_Databases.avgChar.GetRow(1)->VoicePath = u"voices/a/";
    WriteSound("voices/a/v01.wav", 44100, 100);
    LoadScript("*MAIN\n# vo(\"v01\")\n# vo_2(\"v01\")\n# vo.wa()\n# end()\n");
    ASSERT_TRUE(RunFrom(u"MAIN"));
    for (const GxSoundRecord& record : m_Game.VoiceRecords()) {
        EXPECT_TRUE(record.m_FileName.empty());
        EXPECT_EQ(record.m_CharID, 0);
        EXPECT_EQ(record.m_Loop, 0);
    }
    EXPECT_TRUE(GxSoundIsPlaying(8));
    EXPECT_TRUE(GxSoundIsPlaying(10));
}
