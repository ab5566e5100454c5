// Sliders, bars, menus, tip help and image panels in a task tree: values,
// clicks and drags, the events that reach the screen, and their saved fields.
#include <gtest/gtest.h>

#include "GxImageSetFiles.h"
#include "GxSavedTask.h"
#include "GxWidgetFixture.h"
#include "data/GxDBTables.h"
#include "scene/GxNcSceneContent.h"
#include "ui/GxTaskUIHBarIs.h"
#include "ui/GxTaskUIMenuIs.h"
#include "ui/GxTaskUIPanelIs.h"
#include "ui/GxTaskUISliderIs.h"
#include "ui/GxTaskUITipHelpIs.h"

// Each test builds its widgets under the base fixture's current screen from one image set. That
// set is written as a file, then registered in the scene content under the name "ui_kinds".
// Modules name it through ImageSetName.
class GxWidgetKindsTest : public GxWidgetTest {
protected:
    void SetUp() override
    {
        GxWidgetTest::SetUp();
        GxTestImageSet set;
        set.atlases = {{u"atlas.png", 64, 64}};
        // The tests' numbers rest on these sizes: an 8-wide knob on a 200-long track, four 4 x 4
        // patterns for "a", 30-high menu pieces and a 50 x 10 bar.
        set.origins = {{u"s_off.png", {GxTestPackedPattern(0, 8, 8)}},          {u"s_back.png", {GxTestPackedPattern(0, 200, 8)}},
                       {u"a.png", {GxTestPackedPattern(0, 4, 4), GxTestPackedPattern(0, 4, 4), GxTestPackedPattern(0, 4, 4), GxTestPackedPattern(0, 4, 4)}},
                       {u"m_head.png", {GxTestPackedPattern(0, 100, 30)}},      {u"m_body.png", {GxTestPackedPattern(0, 100, 30)}},
                       {u"m_foot.png", {GxTestPackedPattern(0, 100, 30)}},      {u"b_on.png", {GxTestPackedPattern(0, 50, 10)}}};
        WriteFile("uigis/keep", "");
        ASSERT_TRUE(GxWriteTestImageSet("uigis/ui_kinds.gis", set));
        ASSERT_TRUE(m_Content.ImageSetPool().Add(u"uigis/ui_kinds.gis"));
    }

    void TearDown() override
    {
        m_Manage.reset();  // the widgets go before the set they point into
        GxWidgetTest::TearDown();
    }

    // A widget built from a module naming `image` in the test set.
    template <typename Widget>
    Widget* Build(std::u16string_view image, int width = 0, int height = 0)
    {
        // Width and height of 0 are passed on unchanged, so the module row carries no size unless
        // a test asks for one.
        DBUIModuleRow module;
        module.ImageSetName = u"ui_kinds";
        module.ImageName = image;
        module.Width = width;
        module.Height = height;
        auto* widget = new Widget(m_Screen);
        widget->ApplyModule(module);
        // EXPECT rather than ASSERT: ASSERT returns void and cannot be used in a function
        // returning a pointer, so a failed load is reported and the widget is still returned.
        EXPECT_TRUE(widget->LoadImages());
        return widget;
    }

    // Drains the screen's queued UI events into a list. Each event is encoded as kind x 100 plus a
    // parameter, and only selections add their m_Param. So 1801 is kind 18 with param 1, and 1900
    // is kind 19 with none.
    std::vector<int> TakeKinds()
    {
        std::vector<int> kinds;
        // The screen hands its queue to this listener.
        struct Kinds : GxUIListenerBase {
            std::vector<int>* out;
            int OnUIPress(GxTaskBase*, const GxUIEvent& e) override { return Add(e); }
            int OnUIEnter(GxTaskBase*, const GxUIEvent& e) override { return Add(e); }
            int OnUILeave(GxTaskBase*, const GxUIEvent& e) override { return Add(e); }
            int OnUISelect(GxTaskBase*, const GxUIEvent& e) override { return Add(e, e.m_Param); }
            int OnUIValueChange(GxTaskBase*, const GxUIEvent& e) override { return Add(e); }
            int Add(const GxUIEvent& e, int param = 0)
            {
                out->push_back(e.m_Kind * 100 + param);
                return 0;
            }
        } listener;
        listener.out = &kinds;
        m_Screen->DispatchUIEvents(&listener);
        return kinds;
    }

    // As a member of the derived fixture it is destroyed before the base's m_Manage. The widgets
    // would outlive the set if TearDown did not reset m_Manage first.
    GxNcSceneContent m_Content;
};

TEST_F(GxWidgetKindsTest, SliderFollowsClicksAndDragsWithinItsRange)
{
    auto* slider = Build<GxTaskUIHSliderIs>(u"s");
    slider->SetPos(100, 100, 0);
    slider->SetClientRect(0, 0, 200, 8);
    slider->SetValue(25);
    // A range of 0 to 100 across a 200-unit client width: value 25 gives 25 x 200 / 100 = 50.
    // Offsets outside the track clamp to the ends.
    EXPECT_FLOAT_EQ(slider->GetKnobTarget(), 50.0f);
    EXPECT_FLOAT_EQ(slider->ValueToOffset(100), 200.0f);
    EXPECT_DOUBLE_EQ(slider->OffsetToValue(-1), 0.0);
    EXPECT_DOUBLE_EQ(slider->OffsetToValue(250), 100.0);
    EXPECT_DOUBLE_EQ(slider->DistanceToValue(40), 20.0);

    // A click on the track: value 75 at once, the knob glides there.
    EXPECT_EQ(Click(250, 104), 1);
    // The click at x 250 is 150 units into a track starting at 100, so the value is 150 / 2 = 75.
    EXPECT_DOUBLE_EQ(slider->GetValue(), 75.0);
    EXPECT_EQ(TakeKinds(), std::vector<int>{1900});
    m_Manage->OnLButtonUp({250, 104}, 0);
    EXPECT_FLOAT_EQ(slider->GetKnobShown(), 50.0f);
    Update(16);  // the glide's first step keeps the knob where it was
    EXPECT_FLOAT_EQ(slider->GetKnobShown(), 50.0f);
    Update(16);
    const float first = slider->GetKnobShown();
    EXPECT_GT(first, 50.0f);
    EXPECT_LT(first, 150.0f);
    for (int i = 0; i < 100; ++i) Update(16);
    // After the glide the shown knob settles on the target 150, the offset of value 75.
    EXPECT_FLOAT_EQ(slider->GetKnobShown(), 150.0f);

    // A press on the knob posts nothing until the mouse moves; 40 units right
    // of value 20 is 40, and a drag past the end stops at 100.
    slider->SetValue(20);
    // Value 20 puts the knob at offset 40, x 140, so this press lands on the knob rather than the
    // track.
    EXPECT_EQ(Click(140, 104), 1);
    EXPECT_TRUE(TakeKinds().empty());
    m_Manage->OnMouseMove({180, 104}, 0);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 40.0);
    m_Manage->OnMouseMove({900, 500}, 0);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 100.0);
    // One value change per mouse move, none for the press itself.
    EXPECT_EQ(TakeKinds(), (std::vector<int>{1900, 1900}));
    m_Manage->OnLButtonUp({900, 500}, 0);
    EXPECT_FALSE(slider->IsDragging());

    slider->SetMin(50);
    slider->SetMax(50);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 50.0);
    // With min equal to max the value is pulled to 50 and the knob target is offset 0.
    EXPECT_FLOAT_EQ(slider->GetKnobTarget(), 0.0f);
}

TEST_F(GxWidgetKindsTest, BarFillsOverItsTimeAndKeepsValuesInRange)
{
    auto* bar = Build<GxTaskUIHBarIs>(u"b");
    bar->SetMax(100);
    bar->SetValue(20);
    bar->SetValueTimed(80, 500);
    EXPECT_TRUE(bar->IsChanging());
    Update(250);
    // A linear fill: 20 + (80 - 20) x 250 / 500 = 50 halfway through the 500 ms.
    EXPECT_DOUBLE_EQ(bar->GetShownValue(), 50.0);
    bar->FinishChange();
    EXPECT_DOUBLE_EQ(bar->GetShownValue(), 80.0);
    EXPECT_FALSE(bar->IsChanging());

    bar->SetValue(50);
    bar->SetValueTimed(50, 1000);  // old value 50, shown 50
    bar->SetValue(20);             // old value 20 and no change
    bar->SetValueTimed(50, 1000);
    // No time passed since the timed change began at the shown value 20. Raising the minimum to 30
    // clamps that shown value to 30 but leaves the value 50.
    bar->SetMin(30);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 50.0);
    EXPECT_DOUBLE_EQ(bar->GetShownValue(), 30.0);
}

TEST_F(GxWidgetKindsTest, MenuSelectsEnabledItemsByRow)
{
    auto* menu = Build<GxTaskUIMenuIs>(u"m");
    auto* tip = new GxTaskUITipHelpIs(m_Screen);
    menu->SetTipHelp(tip);
    menu->SetPos(10, 20, 0);
    menu->AddItem(u"一", u"one", 1, u"最初");
    menu->AddItem(u"二", u"two", 2, u"次");
    menu->AddItem(u"三", u"three", 3, u"最後").enabled = false;
    // Three items with content height 150. By the clicks below, rows are 30 high starting 30 below
    // the menu's top: offset 45 is row 0, 75 row 1, 105 row 2.
    EXPECT_EQ(menu->GetContentHeight(), 150);
    m_Manage->OnMouseMove({30, 20 + 45}, 0);
    EXPECT_EQ(menu->GetHoverIndex(), 0);
    EXPECT_EQ(tip->GetText(), u"最初");
    EXPECT_EQ(Click(30, 20 + 45), 1);
    EXPECT_EQ(menu->GetSelectedLabel(), u"one");
    EXPECT_EQ(TakeKinds(), std::vector<int>{1800});
    EXPECT_EQ(Click(30, 20 + 75), 1);
    EXPECT_EQ(TakeKinds(), std::vector<int>{1801});
    // A disabled item clears the choice and reports nothing; the edges are outside.
    EXPECT_EQ(Click(30, 20 + 105), 1);
    EXPECT_EQ(menu->GetSelectedValue(), -1);
    EXPECT_TRUE(TakeKinds().empty());
    // Offset 10 lies in the head above the rows, so the click is not taken and returns 0.
    EXPECT_EQ(Click(30, 20 + 10), 0);
    menu->ResetSelection();
    // Clearing the selection also clears the tip's text.
    EXPECT_EQ(tip->GetText(), u"");
}

TEST_F(GxWidgetKindsTest, TipSizesToItsTextAndStaysOnScreen)
{
    auto* tip = new GxTaskUITipHelpIs(m_Screen);
    tip->SetText(u"ok");  // font 1 is 15 high, padding 8
    EXPECT_EQ(tip->GetContentHeight(), 32);
    EXPECT_EQ(tip->GetContentWidth(), 48);  // 15 + 2 x 8 + (15 + 7 + 7) - 1, in whole cells of 16
    int widest = 0;
    tip->SetText(u"一行目|二行目");
    EXPECT_EQ(tip->MeasureText(widest), 1);
    EXPECT_EQ(widest, 15 + 3 * 15);  // the font size and three full-width cells
    // Three 15-high lines give 45, rounded up to whole 16-unit cells: 16 x 3 = 48.
    EXPECT_EQ(tip->GetContentHeight(), 16 * ((15 * 3 + 16 - 1) / 16));
    tip->MoveNearMouse({1000, 100});
    EXPECT_LE(tip->GetPos().x + tip->GetContentWidth(), 1024.0f);
    EXPECT_LT(tip->GetPos().x, 1000.0f);
    // The tip sits 24 below the mouse, and its x is pulled back so its right edge stays within
    // 1024.
    EXPECT_EQ(tip->GetPos().y, 124.0f);
    tip->MoveNearMouse({10, 760});
    EXPECT_EQ(tip->GetPos().x, 0.0f);
    // Near the bottom the tip goes above the mouse instead, its bottom 24 above it.
    EXPECT_EQ(tip->GetPos().y + tip->GetContentHeight(), 760.0f - 24.0f);
    tip->SetText(u"");
    EXPECT_FALSE(tip->IsVisible());
}

TEST_F(GxWidgetKindsTest, AnimatedPanelStepsEveryAnimeSpeedUpdates)
{
    auto* panel = Build<GxTaskUIAnimePanelIs>(u"a");
    panel->SetAnimeSpeed(3);
    EXPECT_EQ(panel->GetPatternCount(), 4);
    Update(16);
    // The first update already steps to pattern 1. Further steps come every third update: 1, 4, 7,
    // and at 10 the fourth pattern wraps back to 0.
    EXPECT_EQ(panel->GetPatternIndex(), 1);
    for (int i = 0; i < 9; ++i) Update(16);
    EXPECT_EQ(panel->GetPatternIndex(), 0);
    auto* plain = new GxTaskUIPanelIs(m_Screen);
    EXPECT_TRUE(plain->LoadImages());  // no image name: nothing to load
    EXPECT_EQ(plain->GetPatternCount(), 0);
    auto* lost = new GxTaskUIPanelIs(m_Screen);
    lost->SetImagePath(u"uigis/ui_kinds/nothing");
    // A path naming nothing in the set fails, while an empty name succeeds with no patterns.
    EXPECT_FALSE(lost->LoadImages());
}

TEST_F(GxWidgetKindsTest, SavedFieldsComeBackInBothForms)
{
    auto* bar = Build<GxTaskUIHBarIs>(u"b");
    bar->SetMax(10);
    bar->SetValueTimed(7, 300);
    auto* tip = new GxTaskUITipHelpIs(m_Screen);
    tip->SetPadding(5);
    tip->SetText(u"説明");
    auto* panel = new GxTaskUITextPanelIs(m_Screen);
    panel->SetImagePath(u"uigis/ui_kinds/a");
    panel->SetText(u"文字");
    auto* slider = Build<GxTaskUIVSliderIs>(u"s");
    slider->SetValue(30);
    // Each widget is saved in both the binary and the text form. Its loaded copy must save to the
    // same bytes.
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        for (GxTaskUIBase* saved : std::initializer_list<GxTaskUIBase*>{bar, tip, panel, slider}) {
            const std::string bytes = GxSaveTask(*saved, text);
            ASSERT_FALSE(bytes.empty());
            GxTaskUIBase* loaded = nullptr;
            // The tag picks the type to load into; the vertical slider is the only kind left for
            // the default.
            switch (saved->GetTag()) {
            case GxTaskUIHBarIs::kUIType: loaded = new GxTaskUIHBarIs(m_Screen); break;
            case GxTaskUITipHelpIs::kUIType: loaded = new GxTaskUITipHelpIs(m_Screen); break;
            case GxTaskUITextPanelIs::kUIType: loaded = new GxTaskUITextPanelIs(m_Screen); break;
            default: loaded = new GxTaskUIVSliderIs(m_Screen); break;
            }
            ASSERT_TRUE(GxLoadTask(*loaded, bytes, text)) << saved->GetTag();
            EXPECT_EQ(GxSaveTask(*loaded, text), bytes) << saved->GetTag();
            EXPECT_EQ(loaded->GetValue(), saved->GetValue());
        }
    }
}
