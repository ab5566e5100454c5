// The list box and the text log in a task tree: scrolling, choosing, the
// log's limits and crossout, and their saved fields; a page of the log read
// back as pixels.
#include <gtest/gtest.h>

#include <optional>

#include "GxGfxTestSupport.h"
#include "GxSavedTask.h"
#include "GxWidgetFixture.h"
#include "gfx/GxFonts.h"
#include "support/GxGoldenImage.h"
#include "ui/GxTaskUIListBoxFx.h"
#include "ui/GxTaskUISliderIs.h"
#include "ui/GxTaskUITextLogFx.h"

using GxListAndLogTest = GxWidgetTest;

TEST_F(GxListAndLogTest, ListScrollsWithinItsItemsAndReportsTheChoice)
{
    auto* list = new GxTaskUIListBoxFx(m_Screen);
    auto* slider = new GxTaskUIVSliderIs(m_Screen);
    // The slider's maximum follows the item count minus the visible rows.
    list->SetScrollBar(slider);
    list->SetPos(0, 0, 0);
    list->SetWidth(200);
    list->SetHeight(68);
    list->SetClientRect(0, 0, 200, 68);
    // The 68 high client area divided into rows of 17 gives 4 visible rows.
    list->SetVisibleRows(4);  // rows of 17: font 1 is 15 high
    for (int i = 0; i < 10; ++i) {
        list->AddItem(u"項目", u"", 0, u"item" + std::u16string(1, u'0' + i), i, u"説明");
    }
    list->GetItem(2).enabled = false;
    // 10 items minus 4 visible rows gives a maximum of 6.
    EXPECT_EQ(slider->GetMax(), 6.0);
    // Values are clamped to 0..6: -3 becomes 0 and 9 becomes 6.
    for (const auto& [asked, kept] : {std::pair{-3, 0}, {4, 4}, {6, 6}, {9, 6}}) {
        list->SetValueInt(asked);
        EXPECT_EQ(list->GetValueInt(), kept) << asked;
    }
    // The wheel at the top does not go above the first item.
    list->SetValueInt(0);
    // Wheel up (120) at the top stays at 0; wheel down (-120) scrolls one row, and the slider
    // follows.
    m_Manage->OnMouseWheel({10, 10}, 120, 0);
    EXPECT_EQ(list->GetValueInt(), 0);
    m_Manage->OnMouseWheel({10, 10}, -120, 0);
    EXPECT_EQ(list->GetValueInt(), 1);
    EXPECT_EQ(slider->GetValue(), 1.0);

    // Row 1 shows item 2, which is disabled; row 2 item 3.
    m_Manage->OnMouseMove({10, 20}, 0);
    // y 20 is in row 1 (17 to 33), which shows item 2 after the scroll; it is disabled, so nothing
    // is hovered.
    EXPECT_EQ(list->GetHoverIndex(), -1);
    // y 40 is in row 2, which shows item 3; the click is consumed.
    EXPECT_EQ(Click(10, 40), 1);
    EXPECT_EQ(list->GetSelectedLabel(), u"item3");
    EXPECT_EQ(list->GetSelectedValue(), 3);
    struct Choice : GxUIListenerBase {
        float chosen = -2;
        int OnUISelect(GxTaskBase*, const GxUIEvent& e) override
        {
            // The select event carries the chosen value in m_MousePos[1].
            chosen = e.m_MousePos[1];
            return 0;
        }
    } choice;
    // Events the list queued on the screen are handed to this listener.
    m_Screen->DispatchUIEvents(&choice);
    EXPECT_EQ(choice.chosen, 3.0f);
    list->ClearItems();
    // Clearing the items brings the slider's maximum back to 0.
    EXPECT_EQ(slider->GetMax(), 0.0);
}

TEST_F(GxListAndLogTest, LogKeepsItsNewestLinesAndCrossesThemOut)
{
    auto* log = new GxTaskUITextLogFx(m_Screen);
    for (int i = 1; i <= 101; ++i) log->AddLine(u"line " + std::u16string(1, u'0' + i % 10), u"", 0xFFFFFFFF);
    EXPECT_EQ(log->GetLineCount(), 100);
    EXPECT_EQ(log->GetLine(0).m_Text, u"line 2");
    EXPECT_EQ(log->GetValueInt(), 84);

    log->ClearLines();
    log->SetAutoCrossout(true);
    // With crossout on, each of the three lines waits its turn.
    for (int i = 0; i < 3; ++i) log->SetText(u"消える");
    for (int second = 1; second <= 9; ++second) {
        Update(1000);
        // One line goes every 3 s: after seconds 3, 6 and 9 the count is 2, 1 and 0.
        EXPECT_EQ(log->GetLineCount(), 3 - second / 3) << second;
    }
    // Adding to an empty log starts the count again.
    Update(2500);
    log->SetText(u"新しい");
    Update(2999);
    // The 2.5 s spent empty does not count; the new line stays until a full 3000 ms has passed.
    EXPECT_EQ(log->GetLineCount(), 1);
    Update(1);
    EXPECT_EQ(log->GetLineCount(), 0);

    log->SetAutoCrossout(false);
    // With crossout off and a limit of 0, no line is dropped.
    log->SetMaxLine(0);
    for (int i = 0; i < 150; ++i) log->SetText(u"x");
    EXPECT_EQ(log->GetLineCount(), 150);
}

TEST_F(GxListAndLogTest, SavedFieldsComeBackInBothForms)
{
    auto* log = new GxTaskUITextLogFx(m_Screen);
    log->AddLine(u"本文", u"*", 0xFF102030);
    log->SetAutoCrossout(true);
    Update(700);
    auto* list = new GxTaskUIListBoxFx(m_Screen);
    list->SetTextColor(0xFF00FF00);
    // Each form must load and save back to identical bytes, which checks every saved field at
    // once.
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        const std::string logBytes = GxSaveTask(*log, text);
        auto* loadedLog = new GxTaskUITextLogFx(m_Screen);
        ASSERT_TRUE(GxLoadTask(*loadedLog, logBytes, text));
        EXPECT_EQ(GxSaveTask(*loadedLog, text), logBytes);
        EXPECT_EQ(loadedLog->GetLine(0).m_Icon, u"*");
        EXPECT_EQ(loadedLog->GetLine(0).m_TextColor, 0xFF102030u);
        const std::string listBytes = GxSaveTask(*list, text);
        auto* loadedList = new GxTaskUIListBoxFx(m_Screen);
        ASSERT_TRUE(GxLoadTask(*loadedList, listBytes, text));
        EXPECT_EQ(GxSaveTask(*loadedList, text), listBytes);
    }
}

// A page of the log on the headless device, against a reviewed picture.
class GxTextLogDrawTest : public GxGraphicsTest {
protected:
    void TearDown() override
    {
        // Torn down in reverse: the tasks first, then the fonts, then the graphics base.
        m_Manage.reset();
        m_Fonts.Clear();
        GxGraphicsTest::TearDown();
    }

    GxFonts m_Fonts;
    // A unique_ptr lets TearDown destroy the manager before the fonts and device, not after the
    // base TearDown.
    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
};

TEST_F(GxTextLogDrawTest, PageShowsTheLastLines)
{
    m_Fonts.SetUpGDIFontMaps({11, 11, 11, 11, 11, 11});
    auto* screen = new GxWidgetTestScreen(new GxTaskFolder(m_Manage.get()));
    // The screen is made the current sequence before its log is drawn.
    m_Manage->ChangeSequence(screen, 0);
    m_Manage->ApplySequenceChange();
    auto* log = new GxTaskUITextLogFx(screen);
    log->SetTextFontIndex(0);
    // Three lines are shown at most, so of the four added, the last three appear.
    log->SetMaxView(3);
    log->SetPos(2, 2, 0);
    for (const char16_t* line : {u"一行目", u"AB", u"三行目", u"四"}) log->SetText(line);
    ClearTo(0xFF203040);
    log->Draw(0, 5);
    GxImage shot;
    shot.width = kWidth;
    shot.height = kHeight;
    // The whole frame is read back and compared with the stored picture; a mismatch reports the
    // result's message.
    shot.pixels = Read({0, 0, kWidth, kHeight});
    const GxGoldenResult result = GxCompareWithGolden(shot, std::string(GX_TEST_SOURCE_DIR) + "/golden/text_log_page.png",
                                                      GX_TEST_OUTPUT_DIR);
    EXPECT_TRUE(result.matches) << result.message;
}
