// The cross-fade between screens and the input gate: how many frames the
// 400 ms fade lasts at 60 and at 10 frames a second, the captured screen
// fading out over the new one, and the widgets that must not react: during
// the fade, below an open modal dialog and while input is held.
#include <gtest/gtest.h>

#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "platform/GxInputCodes.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

constexpr float kButtonX = 132, kButtonY = 116;
// Where SeqTest shows its toggle and SeqOther nothing.
constexpr int kToggleX = 132, kToggleY = 216;

}  // namespace

class GxScreenFadeTest : public GxScreenTest {
protected:
    // Frames from the request to leave SeqOther until SeqTest's main phase.
    int FramesToEnterTest()
    {
        GxTaskManage* manage = m_Core->GetTaskManage();
        manage->ChangeSequenceByName(u"SeqTest");
        int frames = 0;
        while (!manage->IsMainStarted() && frames < 100) {
            m_Driver->Step(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(GxScreenFadeTest, FadeLastsFourHundredMillisecondsAndBlocksInput)
{
    Enter(u"SeqOther");
    m_Driver->Step(2);
    GxTaskManage* manage = m_Core->GetTaskManage();
    auto* test = dynamic_cast<GxTestScreen*>(manage->FindTask(u"SeqTest"));
    manage->ChangeSequenceByName(u"SeqTest");
    m_Driver->Step(1);
    EXPECT_TRUE(test->IsTransiting());
    // The old screen covers the new one at first (one 16 ms step has run):
    // nearly black where the toggle is.
    EXPECT_LT(PixelAt(kToggleX, kToggleY) & 0xFF, 20u);
    m_Driver->Move(kButtonX, kButtonY);
    m_Driver->Click(kButtonX, kButtonY);
    m_Driver->Step(11);
    const uint32_t blue = PixelAt(kToggleX, kToggleY) & 0xFF;
    EXPECT_GT(blue, 90u);
    EXPECT_LT(blue, 170u);
    EXPECT_TRUE(test->TakeEvents().empty()) << "nothing reacts while the screen fades in";

    int frames = 12;
    while (!manage->IsMainStarted() && frames < 100) {
        m_Driver->Step(1);
        ++frames;
    }
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 25);
    EXPECT_FALSE(test->IsTransiting());
    m_Driver->Step(1);
    EXPECT_EQ(PixelAt(kToggleX, kToggleY), kOffColor);
    m_Driver->Move(kButtonX + 1, kButtonY);
    m_Driver->Click(kButtonX, kButtonY);
    m_Driver->Step(1);
    EXPECT_EQ(test->TakeEvents(), (std::vector<std::string>{"enter:ok_button", "press:ok_button"}));
}

TEST_F(GxScreenFadeTest, AtTenFramesASecondTheFadeTakesFourFramesWhateverTheCatchUp)
{
    m_Driver->Key(GxVK::kF7);
    m_Driver->Step(2);
    Enter(u"SeqOther");
    m_Driver->Step(2);
    const int frames = FramesToEnterTest();
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 5);
}

TEST_F(GxScreenFadeTest, ModalDialogsAndHeldInputKeepOtherWidgetsStill)
{
    GxTestScreen* screen = Enter(u"SeqTest");
    m_Driver->Step(1);
    GxTaskManage* manage = m_Core->GetTaskManage();
    auto* button = dynamic_cast<GxTaskUIBase*>(screen->GetUIFolder()->FindTaskLocal(u"ok_button", 0));
    ASSERT_NE(button, nullptr);
    const auto clickButton = [&] {
        m_Driver->Click(kButtonX, kButtonY);
        m_Driver->Step(2);
        m_Driver->Move(10, 10);
        m_Driver->Step(2);
        return screen->TakeEvents();
    };

    manage->RaiseModalLevel();
    EXPECT_TRUE(clickButton().empty());
    // A modal widget of priority 1 outranks the level-1 dialog.
    button->SetModal(true);
    EXPECT_EQ(clickButton(), (std::vector<std::string>{"enter:ok_button", "press:ok_button", "leave:ok_button"}));
    button->SetModal(false);
    manage->LowerModalLevel();

    manage->SetInputHeld(true);
    EXPECT_TRUE(clickButton().empty());
    manage->SetInputHeld(false);
    EXPECT_EQ(clickButton().size(), 3u);
}
