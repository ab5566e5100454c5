// Widgets in a task tree without a core: the common mouse pattern and its
// switches, the tree queries, tip-help timing, the pictures buttons fall
// back on, text button layout and the saved fields.
#include <gtest/gtest.h>

#include <memory>

#include "GxImageSetFiles.h"
#include "GxSavedTask.h"
#include "GxWidgetFixture.h"
#include "scene/GxNcSceneContent.h"
#include "data/GxDBTables.h"
#include "ui/GxTaskUIListBoxFx.h"
#include "ui/GxTaskUINull.h"
#include "ui/GxTaskUISliderIs.h"
#include "ui/GxTaskUITextButtonIs.h"
#include "ui/GxTaskUIToggleButtonIs.h"

TEST_F(GxWidgetTest, ReportingAndBlockingSwitches)
{
    auto* back = Place(new GxTaskUIButtonIs(m_Screen, {}, u"back"), 10, 10);
    auto* front = Place(new GxTaskUIButtonIs(m_Screen, {}, u"front"), 10, 10);
    // Hovered although entering is not reported.
    front->DisableEventReport(kGxUIEnter);
    back->DisableEventReport(kGxUIEnter);
    EXPECT_EQ(m_Manage->OnMouseMove({20, 20}, 0), 1);
    EXPECT_EQ(back->GetHoverCount(), 1);
    EXPECT_EQ(m_Screen->GetQueuedUIEventCount(), 0u);
    EXPECT_TRUE(front->IsEventReported(kGxUIPress));
    EXPECT_FALSE(front->IsEventReported(kGxUIEnter + 32));  // kinds count modulo 32

    // The first widget to see a click consumes it, unless it lets events through.
    EXPECT_EQ(Click(20, 20), 1);
    EXPECT_EQ(m_Screen->GetQueuedUIEventCount(), 1u);
    back->SetEventBlock(false);
    front->SetEventBlock(false);
    EXPECT_EQ(Click(20, 20), 0);
    EXPECT_EQ(m_Screen->GetQueuedUIEventCount(), 3u);

    // A widget that goes away takes its queued events with it.
    back->Terminate();
    delete back;
    EXPECT_EQ(m_Screen->GetQueuedUIEventCount(), 1u);
}

TEST_F(GxWidgetTest, TreeQueriesFollowWidgetAncestors)
{
    auto* panel = new GxTaskUINull(m_Screen);
    panel->SetWidth(600);
    auto* button = Place(new GxTaskUIButtonIs(panel), 10, 10);
    panel->SetEnabled(false);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(button->IsEnabledInTree());
    EXPECT_FALSE(button->CanReact());
    panel->SetEnabled(true);
    EXPECT_TRUE(button->CanReact());
    // Busy with an action, it does not react either.
    button->AddWaitAction(1, 100);
    EXPECT_FALSE(button->CanReact());
    button->FinishActions();

    panel->SetModal(true);
    panel->SetModalPriority(3);
    button->SetModalPriority(7);  // not modal itself: does not count
    EXPECT_EQ(button->GetModalPriorityInTree(), 3);
    m_Manage->RaiseModalLevel();
    m_Manage->RaiseModalLevel();
    m_Manage->RaiseModalLevel();
    EXPECT_TRUE(button->CanReact());
    m_Manage->RaiseModalLevel();
    EXPECT_FALSE(button->CanReact());

    panel->SetAlpha(128);
    button->SetAlpha(255);
    EXPECT_DOUBLE_EQ(button->GetAlphaInTree(), 128.0);
    panel->SetTopMost(true);
    EXPECT_TRUE(button->IsTopMostInTree());
    panel->Hide();
    EXPECT_FALSE(button->IsVisibleInTree());
    EXPECT_FALSE(button->IsShownByScreen());

    // Centring: in a 600-wide widget, or in the virtual screen under a sequence.
    button->SetWidth(200);
    button->CenterInParentX(0);
    EXPECT_EQ(button->GetPos().x, 200.0f);
    auto* alone = new GxTaskUINull(m_Screen);
    alone->SetWidth(200);
    alone->SetHeight(100);
    alone->CenterInParentX(0);
    alone->CenterInParentY(5);
    EXPECT_EQ(alone->GetPos().x, 412.0f);
    EXPECT_EQ(alone->GetPos().y, 339.0f);
}

TEST_F(GxWidgetTest, TipShowsOnceAfterItsHoverTime)
{
    auto* button = Place(new GxTaskUIButtonIs(m_Screen), 10, 10);
    DBUILayoutRow row;
    row.Visible = row.Enabled = 1;
    row.AutoHelpTime = 500;
    row.Descript = u"説明";
    row.Left = 10;
    row.Top = 10;
    button->ApplyLayout(row);
    m_Manage->OnMouseMove({20, 20}, 0);
    Update(300);
    EXPECT_TRUE(m_System->m_Shown.empty());
    Update(300);
    EXPECT_EQ(m_System->m_Shown, std::vector<std::u16string>{u"説明"});
    Update(300);
    EXPECT_EQ(m_System->m_Shown.size(), 1u);
    // Leaving starts the count again.
    m_Manage->OnMouseMove({200, 200}, 0);
    Update(16);
    m_Manage->OnMouseMove({20, 20}, 0);
    Update(499);
    EXPECT_EQ(m_System->m_Shown.size(), 1u);
    Update(1);
    EXPECT_EQ(m_System->m_Shown.size(), 2u);
}

TEST_F(GxWidgetTest, MissingStatePicturesFallBackAndSizeComesFromOff)
{
    GxNcSceneContent content;
    GxTestPattern pattern;
    pattern.width = 48;
    pattern.height = 20;
    GxTestImageSet set;
    set.atlases = {{u"atlas.png", 8, 8}};
    set.origins = {{u"a_off.png", {pattern}}, {u"a_over.png", {pattern}}};
    WriteFile("uigis/keep", "");
    ASSERT_TRUE(GxWriteTestImageSet("uigis/ui_parts.gis", set));
    ASSERT_TRUE(content.ImageSetPool().Add(u"uigis/ui_parts.gis"));

    DBUIModuleRow module;
    module.ImageSetName = u"ui_parts";
    module.ImageName = u"a";
    module.ClientLeft = 4;
    module.ClientTop = 2;
    auto* button = new GxTaskUIButtonIs(m_Screen);
    auto* toggle = new GxTaskUIToggleButtonIs(m_Screen);
    for (GxTaskUIButtonIs* widget : {button, static_cast<GxTaskUIButtonIs*>(toggle)}) {
        widget->ApplyModule(module);
        EXPECT_EQ(widget->GetImageSetName(), u"uigis/ui_parts.gis");
        ASSERT_TRUE(widget->LoadImages());
        EXPECT_EQ(widget->GetContentWidth(), 48);
        EXPECT_EQ(widget->GetClientWidth(), 40);
        EXPECT_EQ(widget->GetClientHeight(), 16);
    }
    const GxNcOriginImage* off = button->GetImage(kGxButtonOff);
    const GxNcOriginImage* over = button->GetImage(kGxButtonOver);
    // A button shows "over" while pressed when it has no "on"; "na" falls back on "off".
    EXPECT_EQ(button->GetImage(kGxButtonOn), over);
    EXPECT_EQ(button->GetImage(kGxButtonDisabled), off);
    // A toggle shows "over" when checked and then "off" when hovered.
    EXPECT_EQ(toggle->GetImage(kGxButtonOn), over);
    EXPECT_EQ(toggle->GetImage(kGxButtonOver), off);
    EXPECT_EQ(toggle->GetImage(kGxButtonOnOver), over);
    toggle->SetChecked(true);
    EXPECT_EQ(toggle->ChooseImage(), over);
    toggle->SetEnabled(false);
    EXPECT_EQ(toggle->ChooseImage(), off);  // "onna" falls back on "na", which is "off"

    module.ImageName = u"b";
    auto* broken = new GxTaskUIButtonIs(m_Screen);
    broken->ApplyModule(module);
    EXPECT_FALSE(broken->LoadImages());
    EXPECT_TRUE(m_Log.Contains(u"GxTaskUIButtonIs/Image not found:b_off.png"));
    broken->SetImagePath(u"uigis/ui_missing");
    EXPECT_EQ(broken->GetImageSetName(), u"uigis.gis");
    EXPECT_EQ(broken->GetImageName(), u"ui_missing");
    m_Manage.reset();  // the widgets go before the set they point into
}

TEST_F(GxWidgetTest, TextButtonLaysOutInWholeCells)
{
    auto* button = Place(new GxTaskUITextButtonIs(m_Screen), 0, 0);
    button->SetClientRect(0, 0, 100, 32);
    button->SetText(u"Yes");  // font 2 is 23 high: 11 per half-width letter
    std::vector<int> xs;
    for (const auto& place : button->LayOutText()) xs.push_back(place.x);
    EXPECT_EQ(xs, (std::vector<int>{33, 44, 55}));  // (100 - 33) / 2 = 33

    button->SetText(u"ab|cd");
    std::vector<std::pair<int, int>> places;
    for (const auto& place : button->LayOutText()) places.emplace_back(place.x, place.y);
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 0}, {11, 0}, {0, 23}, {11, 23}}));

    // After a character, a line with no room for another full cell wraps:
    // 23 + 46 reaches 60.
    button->SetClientRect(2, 3, 60, 32);
    button->SetText(u"あいう");
    places.clear();
    for (const auto& place : button->LayOutText()) places.emplace_back(place.x, place.y);
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{2, 3}, {25, 3}, {2, 26}}));
}

TEST_F(GxWidgetTest, SavedFieldsComeBackInBothForms)
{
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        auto* saved = Place(new GxTaskUITextButtonIs(m_Screen), 5, 6);
        saved->SetText(u"はい|いいえ");
        saved->SetLabel(u"label");
        saved->SetValue(0.25);
        saved->SetMax(3);
        saved->SetModal(true);
        saved->SetTextColor(0xFF112233);
        saved->DisableEventReport(kGxUILeave);
        saved->AddFadeInAction(300);
        const std::string bytes = GxSaveTask(*saved, text);
        ASSERT_FALSE(bytes.empty());
        auto* loaded = new GxTaskUITextButtonIs(m_Screen);
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        EXPECT_EQ(GxSaveTask(*loaded, text), bytes);
        EXPECT_EQ(loaded->GetText(), u"はい|いいえ");
        EXPECT_FALSE(loaded->IsEventReported(kGxUILeave));

        auto* toggle = new GxTaskUIToggleButtonIs(m_Screen);
        toggle->SetAutoToggle(false);
        auto* toggleLoaded = new GxTaskUIToggleButtonIs(m_Screen);
        ASSERT_TRUE(GxLoadTask(*toggleLoaded, GxSaveTask(*toggle, text), text));
        EXPECT_FALSE(toggleLoaded->GetAutoToggle());
    }
}

TEST_F(GxWidgetTest, NegativeSizesInTheModuleAreReadAsZero)
{
    DBUIModuleRow module;
    module.ID = 9;
    module.ModuleName = u"broken";
    module.Width = -40;
    module.ClientHeight = -2;
    auto* button = new GxTaskUIButtonIs(m_Screen);
    button->ApplyModule(module);
    EXPECT_EQ(button->GetContentWidth(), 0);
    EXPECT_EQ(button->GetClientHeight(), 0);
    EXPECT_TRUE(m_Log.Contains(u"[ID:9 ModuleName:broken]"));
    // An empty list and an empty slider range take input without harm.
    auto* slider = Place(new GxTaskUIHSliderIs(m_Screen), 0, 100);
    slider->SetMin(5);
    slider->SetMax(5);
    EXPECT_EQ(Click(30, 110), 1);
    EXPECT_EQ(slider->GetValue(), 5.0);
    auto* list = Place(new GxTaskUIListBoxFx(m_Screen), 0, 200);
    list->SetVisibleRows(2);
    EXPECT_EQ(Click(10, 210), 1);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    m_Manage->OnMouseWheel({10, 210}, -120, 0);
    EXPECT_EQ(list->GetValueInt(), 0);
}
