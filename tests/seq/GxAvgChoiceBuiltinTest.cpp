// The choice builtins that fill the game's choice list, and what "sel" does
// to it before the adventure screen shows it.
#include <gtest/gtest.h>

#include "GxAvgBuiltinFixture.h"

namespace {

// The base fixture with direct access to the entries of the game's choice list.
class GxAvgChoiceBuiltinTest : public GxAvgBuiltinTest {
protected:
    // `k` indexes the list directly; entry 0 is never a choice, so choices run from 1 to
    // kChoiceCount and the list holds at least kChoiceCount + 1 entries.
    GxSelectMenuItem& Item(int k) { return m_Game.m_SelectMenuItemList[k]; }
};

}  // namespace

TEST_F(GxAvgChoiceBuiltinTest, SelGivesTextsToItsChoicesAndHidesTheRest)
{
    // sel.visible("", 0) leaves choice 1 as it was and hides choice 2; sel then gives texts to
    // choices 1 to 3 only.
    LoadScript("*MAIN\n# sel.visible(\"\", 0)\n# sel(\"一\", \"二\", \"三\")\n# end()\n");
    // This stale state is set before the run: choice 5 keeps its label but loses its gosub mark,
    // and the hide-window flag is cleared.
    Item(5).m_Label = u"@later";
    Item(5).m_UseGosub = true;
    m_Game.m_HideWindowByCommandFlag = true;
    ASSERT_TRUE(RunFrom(u"MAIN"));
    EXPECT_EQ(Item(1).m_Text, u"一");
    EXPECT_EQ(Item(3).m_Text, u"三");
    EXPECT_TRUE(Item(1).m_Visible);
    EXPECT_FALSE(Item(2).m_Visible);  // given a text, but hidden before
    EXPECT_EQ(Item(2).m_Text, u"二");
    EXPECT_TRUE(Item(3).m_Visible && Item(3).m_Enable);
    for (int k = 4; k <= GxSystemConfig::kChoiceCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Item(k).m_Text.empty());
        EXPECT_FALSE(Item(k).m_Visible);
        EXPECT_FALSE(Item(k).m_Enable);
        EXPECT_FALSE(Item(k).m_UseGosub);
    }
    EXPECT_EQ(Item(5).m_Label, u"@later");
    EXPECT_TRUE(Item(0).m_Visible);  // never a choice
    EXPECT_FALSE(m_Game.m_HideWindowByCommandFlag);
}

TEST_F(GxAvgChoiceBuiltinTest, EachChoicePointHasItsOwnKeyUnlessTheScriptNamesOne)
{
    LoadScript("*FIRST\n# sel(\"a\")\n# end()\n"
               "*SECOND\n# sel(\"a\")\n# end()\n"
               "*NAMED\n# sel.hash(\"chapter1\")\n# sel(\"a\")\n# end()\n"
               "*CLEARED\n# sel.hash(\"x\")\n# sel.hash()\n# end()\n");
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"FIRST", u"main.txt:2"}, {u"SECOND", u"main.txt:5"}, {u"NAMED", u"chapter1"}, {u"CLEARED", u""}};
    for (const auto& [label, key] : cases) {
        // Each case starts from a reset selection, so every key comes only from its own label.
        m_Game.ResetSelection();
        ASSERT_TRUE(RunFrom(label));
        EXPECT_EQ(m_Game.m_SelectHash, key);
    }
}

TEST_F(GxAvgChoiceBuiltinTest, LabelsAreCheckedFromTheCallingScriptAndEveryMissingOneIsReported)
{
    // The missing labels are built at run time: the compiler rejects a
    // literal label that no script defines.
    WriteFile("scripts/other.txt", "*OTHER\n# sel.go(\"@he\" : \"re\")\n# end()\n");
    // The ":" joins "@no" and "where" into "@nowhere" while the script runs. Choice 1 is a local
    // label of main.txt, choice 2 is missing, and choice 3 is global.
    LoadScript("*MAIN\n# sel.go(\"@here\", \"@no\" : \"where\", \"GLOBAL\")\n# end()\n"
               "*@here\n# end()\n"
               "*GLOBAL\n# end()\n"
               "*GOSUB\n# sel.gosub(\"\", \"GLOBAL\")\n# end()\n");
    // Choice 4 starts with a label and a gosub mark, so clearing the choices beyond the three
    // given shows.
    Item(4).m_Label = u"@old";
    Item(4).m_UseGosub = true;
    // The missing label makes the run end with an error stop, yet the other choices are still set.
    EXPECT_FALSE(RunFrom(u"MAIN"));
    const std::vector<std::u16string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u);  // the label, then the stop
    EXPECT_NE(errors[0].find(u"sel.go:選択肢[2]のラベル[@nowhere]は存在しません"), std::u16string::npos);
    EXPECT_EQ(Item(1).m_Label, u"@here");
    EXPECT_EQ(Item(3).m_Label, u"GLOBAL");
    EXPECT_FALSE(Item(3).m_UseGosub);
    EXPECT_TRUE(Item(4).m_Label.empty());
    EXPECT_FALSE(Item(4).m_UseGosub);

    // An empty first argument leaves choice 1 without a label; sel.gosub marks the labelled choice
    // for gosub, unlike sel.go.
    ASSERT_TRUE(RunFrom(u"GOSUB"));
    EXPECT_TRUE(Item(1).m_Label.empty());
    EXPECT_EQ(Item(2).m_Label, u"GLOBAL");
    EXPECT_TRUE(Item(2).m_UseGosub);

    // The log is cleared so Contains sees only this run's messages.
    m_Log.Clear();
    EXPECT_FALSE(RunFrom(u"OTHER"));  // main.txt's local label is not other.txt's
    EXPECT_TRUE(m_Log.Contains(u"sel.go:選択肢[1]のラベル[@here]は存在しません"));
}

TEST_F(GxAvgChoiceBuiltinTest, FlagsAndTheCancelChoiceChangeOnlyWhatIsGiven)
{
    // sel.enable(0, "", 1) disables choice 1, leaves 2 alone for the empty value and enables 3;
    // sel.visible(0) hides only choice 1; sel.cancel(3) names choice 3 as the cancel choice, and
    // sel.cancel() sets it back to 0.
    LoadScript("*FLAGS\n# sel.enable(0, \"\", 1)\n# sel.visible(0)\n# sel.cancel(3)\n# end()\n"
               "*RESET\n# sel.cancel()\n# end()\n");
    // Choice 3 starts disabled, so finding it enabled afterwards proves the 1 reached it.
    Item(3).m_Enable = false;
    ASSERT_TRUE(RunFrom(u"FLAGS"));
    EXPECT_FALSE(Item(1).m_Enable);
    EXPECT_TRUE(Item(2).m_Enable);
    EXPECT_TRUE(Item(3).m_Enable);
    EXPECT_FALSE(Item(1).m_Visible);
    EXPECT_TRUE(Item(2).m_Visible);
    EXPECT_EQ(m_Game.m_CancelSelectNum, 3);
    ASSERT_TRUE(RunFrom(u"RESET"));
    EXPECT_EQ(m_Game.m_CancelSelectNum, 0);
}
