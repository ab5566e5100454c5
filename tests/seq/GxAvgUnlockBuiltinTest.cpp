// The replay and CG unlock builtins against small replay and CG tables, and
// the end of a replay.
#include <gtest/gtest.h>

#include <set>

#include "GxAvgBuiltinFixture.h"
#include "base/GxString.h"

namespace {

// The fixture names replay rows 0 and 3 and fills CG rows 0 and 1, then loads one label for each
// builtin case used by the tests below.
class GxAvgUnlockBuiltinTest : public GxAvgBuiltinTest {
protected:
    void SetUp() override
    {
        GxAvgBuiltinTest::SetUp();
        m_Databases.rpMode.GetRow(0)->Label = u"EP1";
        m_Databases.rpMode.GetRow(3)->Label = u"EP2";
        // Row 0 is a group of two pictures. Count tells how many of its FileName slots are used,
        // and row 1 holds ev02 alone.
        DBCGModeRow& first = *m_Databases.cgMode.GetRow(0);
        first.FileName[0] = u"ev01a";
        first.FileName[1] = u"ev01b";
        first.Count = 2;
        m_Databases.cgMode.GetRow(1)->FileName[0] = u"ev02";
        m_Databases.cgMode.GetRow(1)->Count = 1;
        LoadScript("*SET\n# rp.set(\"EP1\")\n# end()\n"
                   "*UNSET\n# rp.unset(\"EP1\")\n# end()\n"
                   "*ALL\n# rp.setall()\n# end()\n"
                   "*NONE\n# rp.unsetall()\n# end()\n"
                   "*END\n# rp.end()\n# cg.set(\"after_end\")\n# end()\n"
                   "*CG\n# cg.set(\"ev05\")\n# cg.setgroup(\"EV01B\")\n# end()\n"
                   "*CGALL\n# cg.setall()\n# end()\n"
                   "*CGNONE\n# cg.unsetall()\n# end()\n"
                   "*BAD0\n# rp.set(\"EP9\")\n# end()\n"
                   "*BAD1\n# rp.set()\n# end()\n"
                   "*BAD2\n# rp.unset(\"\")\n# end()\n"
                   "*BAD3\n# cg.set()\n# end()\n"
                   "*BAD4\n# cg.setgroup()\n# end()\n"
                   "*BAD5\n# cg.setgroup(\"nothing\")\n# end()\n");
    }

    // This is a reference into the fixture's state, so the tests read the permanent unlock data
    // the builtins wrote.
    GxUserDataPerman& m_Perman = m_State.perman;
};

}  // namespace

TEST_F(GxAvgUnlockBuiltinTest, ReplaysUnlockOnlyByTheLabelsOfTheReplayTable)
{
    ASSERT_TRUE(RunFrom(u"SET"));
    EXPECT_TRUE(m_Perman.IsReplayLabelPassed(u"EP1"));
    ASSERT_TRUE(RunFrom(u"UNSET"));
    EXPECT_FALSE(m_Perman.IsReplayLabelPassed(u"EP1"));
    ASSERT_TRUE(RunFrom(u"ALL"));
    // The expected set must use the same transparent comparator, std::less<>, for the two sets to
    // compare equal.
    EXPECT_EQ(m_Perman.m_PassedReplayLabels, (std::set<std::u16string, std::less<>>{u"EP1", u"EP2"}));
    ASSERT_TRUE(RunFrom(u"NONE"));
    EXPECT_TRUE(m_Perman.m_PassedReplayLabels.empty());
}

TEST_F(GxAvgUnlockBuiltinTest, PicturesUnlockOneByOneByTheirEntryOrAll)
{
    // cg.set takes ev05 although no row lists it. cg.setgroup, given EV01B in capitals, unlocks
    // its whole row 0 (ev01a and ev01b) and nothing from row 1.
    ASSERT_TRUE(RunFrom(u"CG"));
    for (const char16_t* name : {u"ev05", u"ev01a", u"ev01b"}) {
        EXPECT_TRUE(m_Perman.IsCGShown(name)) << GxUtf16ToUtf8(name);
    }
    EXPECT_FALSE(m_Perman.IsCGShown(u"ev02"));
    ASSERT_TRUE(RunFrom(u"CGALL"));
    EXPECT_TRUE(m_Perman.IsCGShown(u"ev02"));
    ASSERT_TRUE(RunFrom(u"CGNONE"));
    EXPECT_TRUE(m_Perman.m_ShowedCGFlags.empty());
}

TEST_F(GxAvgUnlockBuiltinTest, BadLabelsAndPictureNamesStopTheScript)
{
    // The messages are in the order of BAD0 to BAD5.
    const std::u16string messages[] = {
        u"rp.set:ラベル名[EP9]はリプレイモード定義と一致しません", u"rp.set:ラベル名を指定してください",
        u"rp.unset:ラベル名を指定してください",                    u"cg.set:イベント画像名を指定してください",
        u"cg.setgroup:イベント画像名を指定してください",           u"cg.setgroup:定義されていない画像名です",
    };
    for (size_t i = 0; i < std::size(messages); ++i) {
        SCOPED_TRACE(i);
        m_Log.Clear();
        // The label is BAD plus one digit, which holds only while there are fewer than ten cases.
        EXPECT_FALSE(RunFrom(u"BAD" + std::u16string(1, static_cast<char16_t>(u'0' + i))));
        EXPECT_TRUE(m_Log.Contains(messages[i]));
    }
    // None of the failing calls may have unlocked a replay label.
    EXPECT_TRUE(m_Perman.m_PassedReplayLabels.empty());
}

TEST_F(GxAvgUnlockBuiltinTest, EndingAReplayStopsTheScriptOnlyInAReplay)
{
    // Outside replay mode rp.end() does nothing and the next statement runs, so after_end is
    // unlocked.
    ASSERT_TRUE(RunFrom(u"END"));
    EXPECT_TRUE(m_Perman.IsCGShown(u"after_end"));
    // The flags are cleared, so the second run's check sees only what that run unlocked.
    m_Perman.m_ShowedCGFlags.clear();
    m_Game.m_ReplayMode = true;
    // In replay mode rp.end() halts the main worker before cg.set runs, so after_end stays locked.
    ASSERT_TRUE(RunFrom(u"END"));
    EXPECT_FALSE(m_Perman.IsCGShown(u"after_end"));
    EXPECT_FALSE(m_Runtime->GetMainWorker().IsRunning());
}
