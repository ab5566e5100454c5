// A test screen built from the layout and module tables, driven through the
// same input path as `gxengine --input`: buttons, toggles and radio groups
// react with the right pictures and their events reach the screen; names
// from the table are global or local; rows that cannot be built are named.
#include <gtest/gtest.h>

#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIToggleButtonIs.h"

using Events = std::vector<std::string>;

namespace {

// Centres of the widgets the layout places (each 64 x 32).
constexpr float kButtonX = 132, kButtonY = 116;
constexpr float kToggleX = 132, kToggleY = 216;
constexpr float kRadioAX = 332, kRadioAY = 116;
constexpr float kRadioBX = 332, kRadioBY = 216;
constexpr float kDisabledX = 532, kDisabledY = 216;

}  // namespace

TEST_F(GxScreenTest, ButtonHoversPressesAndLetsGo)
{
    GxTestScreen* screen = Enter(u"SeqTest");
    m_Driver->Step(1);
    EXPECT_EQ(PixelAt(kButtonX, kButtonY), kOffColor);

    m_Driver->Move(kButtonX, kButtonY);
    m_Driver->Step(1);
    EXPECT_EQ(screen->TakeEvents(), Events{"enter:ok_button"});
    EXPECT_EQ(PixelAt(kButtonX, kButtonY), kOverColor);

    // The press fires on button down; its picture shows for that one frame.
    m_Driver->Click(kButtonX, kButtonY);
    m_Driver->Step(1);
    EXPECT_EQ(screen->TakeEvents(), Events{"press:ok_button"});
    EXPECT_EQ(PixelAt(kButtonX, kButtonY), kOnColor);
    m_Driver->Step(1);
    EXPECT_EQ(PixelAt(kButtonX, kButtonY), kOverColor);
    EXPECT_TRUE(screen->TakeEvents().empty());

    // Pressed again and dragged off: leaving is noticed by the button's
    // update and reaches the screen in the next one.
    m_Driver->Click(kButtonX, kButtonY);
    m_Driver->Step(1);
    m_Driver->Move(10, 10);
    m_Driver->Step(1);
    EXPECT_EQ(screen->TakeEvents(), Events{"press:ok_button"});
    m_Driver->Step(1);
    EXPECT_EQ(screen->TakeEvents(), Events{"leave:ok_button"});
    EXPECT_EQ(PixelAt(kButtonX, kButtonY), kOffColor);

    // A disabled button draws its "na" picture and never reacts.
    EXPECT_EQ(PixelAt(kDisabledX, kDisabledY), kDisabledColor);
    m_Driver->Click(kDisabledX, kDisabledY);
    m_Driver->Step(2);
    EXPECT_TRUE(screen->TakeEvents().empty());
}

TEST_F(GxScreenTest, TogglesAndRadioGroupsKeepTheirState)
{
    GxTestScreen* screen = Enter(u"SeqTest");
    GxTaskFolder* ui = screen->GetUIFolder();
    auto* toggle = dynamic_cast<GxTaskUIToggleButtonIs*>(ui->FindTaskLocal(u"toggle", 0));
    auto* radioA = dynamic_cast<GxTaskUIRadioButtonIs*>(ui->FindTaskLocal(u"radio", 0));
    auto* radioB = dynamic_cast<GxTaskUIRadioButtonIs*>(ui->FindTaskLocal(u"radio", 1));
    ASSERT_TRUE(toggle && radioA && radioB);

    m_Driver->Click(kToggleX, kToggleY);
    m_Driver->Step(1);
    EXPECT_TRUE(toggle->IsChecked());
    EXPECT_EQ(PixelAt(kToggleX, kToggleY), kOnColor);  // checked and hovered, no "onover": "on"
    m_Driver->Move(10, 10);
    m_Driver->Step(2);
    EXPECT_EQ(PixelAt(kToggleX, kToggleY), kOnColor);
    m_Driver->Click(kToggleX, kToggleY);
    m_Driver->Step(1);
    EXPECT_FALSE(toggle->IsChecked());
    EXPECT_EQ(PixelAt(kToggleX, kToggleY), kOverColor);

    const auto checks = [&] { return std::make_pair(radioA->IsChecked(), radioB->IsChecked()); };
    m_Driver->Click(kRadioAX, kRadioAY);
    m_Driver->Step(2);
    EXPECT_EQ(checks(), std::make_pair(true, false));
    m_Driver->Click(kRadioBX, kRadioBY);
    m_Driver->Step(2);
    EXPECT_EQ(checks(), std::make_pair(false, true));
    m_Driver->Click(kRadioBX, kRadioBY);
    m_Driver->Step(2);
    EXPECT_EQ(checks(), std::make_pair(false, true));
    EXPECT_EQ(PixelAt(kRadioAX, kRadioAY), kOffColor);
    // A click moves the mouse first, so the widget left behind reports leaving.
    EXPECT_EQ(screen->TakeEvents(),
              (Events{"enter:toggle", "press:toggle", "leave:toggle", "enter:toggle", "press:toggle", "enter:radio",
                      "press:radio", "leave:toggle", "enter:radio#1", "press:radio#1", "leave:radio", "press:radio#1"}));
}

TEST_F(GxScreenTest, TableNamesAndRowsThatCannotBeBuilt)
{
    GxTaskManage* manage = m_Core->GetTaskManage();
    GxTaskFolder* ui = dynamic_cast<GxTestScreen*>(manage->FindTask(u"SeqTest"))->GetUIFolder();
    // Index -1: a global name only; 0 or more: a local name only.
    EXPECT_NE(manage->FindTask(u"ok_global"), nullptr);
    EXPECT_EQ(ui->FindTaskLocal(u"ok_global", 0), nullptr);
    EXPECT_NE(ui->FindTaskLocal(u"ok_button", 0), nullptr);
    EXPECT_EQ(manage->FindTask(u"ok_button"), nullptr);
    EXPECT_EQ(ui->FindTaskLocal(u"not_made", 0), nullptr);

    EXPECT_TRUE(m_Log.Contains(u"作成できません[ID:6 TaskName:ghost ModuleName:nosuch]"));
    EXPECT_TRUE(m_Log.Contains(u"作成できません[ID:7 TaskName:oddity ModuleName:strange]"));
    EXPECT_FALSE(m_Log.Contains(u"TaskName:not_made"));

    // Pictures are found when the screen starts: a missing one is named then,
    // once, and the rest of the screen works.
    GxTestScreen* screen = Enter(u"SeqTest");
    EXPECT_TRUE(m_Log.Contains(u"GxTaskUIButtonIs/Image not found:nothing_off.png"));
    m_Driver->Step(1);
    EXPECT_EQ(PixelAt(kButtonX, kButtonY), kOffColor);
    EXPECT_EQ(PixelAt(732, 116), 0xFF000000u);
    (void)screen;
}
