// The message window over time: the reveal speed in milliseconds whatever
// the frame rate, click waits and Advance, revealing at once, the end of
// the frame's catch-up steps, and a game saved in the middle of a message.
#include <gtest/gtest.h>

#include "GxSavedTask.h"
#include "base/GxString.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

constexpr int64_t kUs = 1000;

class GxMessageRevealTest : public GxGameFolderTest {
protected:
    GxTaskUIMessageWindowFx* Window(const GxMessageReading& reading = {})
    {
        auto* window = new GxTaskUIMessageWindowFx(m_Root);
        window->SetTextRegion(10, 20, 300, 200);
        window->SetReading(reading);
        return window;
    }

    // One update step as the frame loop runs it, which clears the flag first.
    void Step(GxTaskUIMessageWindowFx* window, int64_t elapsedMs, int step = 0)
    {
        m_Manage.ClearStopSteps();
        window->Update(step, elapsedMs * kUs);
    }

    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
};

std::string Shown(const GxTaskUIMessageWindowFx& window)
{
    std::u16string text;
    for (const GxShowChar& shown : window.GetLayout().m_ShowChars) text += shown.m_Char;
    return GxUtf16ToUtf8(text);
}

}  // namespace

TEST_F(GxMessageRevealTest, OneCharacterPerWaitTimeAndLeftOverTimeGoesToTheNext)
{
    auto* window = Window();
    window->SetMessage(u"あいうえおかきくけこ", true, false, false, false);
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        Step(window, 16);
        counts.push_back(window->GetShowCharCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3}));
    Step(window, 200);  // 52 ms were left: 148 ms more show three and start a fourth wait
    EXPECT_EQ(window->GetShowCharCount(), 6);

    // Without a wait the text up to the end appears in one update.
    auto* instant = Window({0, 480, true, true});
    instant->SetMessage(u"あいう%rえお", true, false, false, false);
    Step(instant, 16);
    EXPECT_EQ(Shown(*instant), "あいうえお");
}

TEST_F(GxMessageRevealTest, TimingIsTheSameAtAnyFrameRateAndWithCatchUpSteps)
{
    auto* at50 = Window();
    auto* at25 = Window();
    auto* catchUp = Window();
    for (auto* window : {at50, at25, catchUp}) {
        window->SetMessage(u"あいうえおかきくけこさしすせそ", true, false, false, false);
    }
    for (int frame = 0; frame < 25; ++frame) {
        Step(at50, 20);
        Step(at50, 20);
        Step(at25, 40);
        // Only the first step of a frame carries its time.
        Step(catchUp, 40, 0);
        Step(catchUp, 0, 1);
        ASSERT_EQ(at25->GetShowCharCount(), at50->GetShowCharCount()) << frame;
        ASSERT_EQ(catchUp->GetShowCharCount(), at50->GetShowCharCount()) << frame;
    }
    EXPECT_EQ(at50->GetShowCharCount(), 15);
}

TEST_F(GxMessageRevealTest, ClickWaitsStopTheRevealAndEndTheFramesSteps)
{
    auto* window = Window();
    window->SetMessage(u"A%cB", true, false, false, false);
    Step(window, 16);
    EXPECT_EQ(Shown(*window), "A");
    EXPECT_FALSE(m_Manage.IsStopSteps());
    for (int i = 0; i < 3; ++i) Step(window, 16);
    EXPECT_TRUE(window->IsClickWaiting());
    EXPECT_TRUE(m_Manage.IsStopSteps());
    Step(window, 1000);
    EXPECT_EQ(Shown(*window), "A");  // waiting does not go on by itself

    EXPECT_FALSE(window->Advance());
    Step(window, 16);
    EXPECT_EQ(Shown(*window), "AB");
    EXPECT_TRUE(window->IsClickWaiting());  // the automatic wait at the end
    EXPECT_TRUE(m_Manage.IsStopSteps());
    EXPECT_TRUE(window->Advance());
    EXPECT_FALSE(window->IsClickWaiting());

    // A click while characters appear completes the page up to its click wait.
    window->SetMessage(u"あいう%cえお", true, false, false, false);
    Step(window, 16);
    EXPECT_FALSE(window->Advance());
    EXPECT_EQ(Shown(*window), "あいう");
    EXPECT_TRUE(window->IsClickWaiting());
    EXPECT_TRUE(window->RevealAll(false, false));
    EXPECT_FALSE(window->Advance());
    EXPECT_FALSE(window->Advance());
    EXPECT_EQ(Shown(*window), "あいうえお");
    EXPECT_TRUE(window->Advance());
}

TEST_F(GxMessageRevealTest, OnlyATextEndingInACharacterWaitsForAClickAtItsEnd)
{
    for (const auto& [text, waits] : {std::pair{u"a", true}, {u"a%r", false}, {u"a%p", false}, {u"a%w(0)", false}}) {
        auto* window = Window();
        window->SetMessage(text, true, false, false, false);
        EXPECT_FALSE(window->RevealAll(true, false));
        EXPECT_EQ(window->GetRemainingChars(), 0);
        EXPECT_EQ(window->IsClickWaiting(), waits) << GxUtf16ToUtf8(text);
    }
}

TEST_F(GxMessageRevealTest, ReadMessagesAppearAtOnceWhenThePlayerChoseSo)
{
    auto* window = Window();
    window->SetMessage(u"あい%cう", true, true, false, false);
    EXPECT_EQ(Shown(*window), "あいう");
    EXPECT_TRUE(window->IsClickWaiting());
    EXPECT_TRUE(window->IsReaded());
    EXPECT_TRUE(window->Advance());

    auto* slow = Window({60, 480, false, true});
    slow->SetMessage(u"あいう", true, true, false, false);
    EXPECT_EQ(slow->GetShowCharCount(), 0);
    auto* unread = Window();
    unread->SetMessage(u"あいう", true, false, false, false);
    EXPECT_FALSE(unread->RevealAll(true, true));
    EXPECT_EQ(unread->GetShowCharCount(), 0);
}

TEST_F(GxMessageRevealTest, TimeWaitsLastUntilTheLastCharactersWaitHasPassed)
{
    auto* window = Window();
    window->SetMessage(u"ab", false, false, false, false);
    std::vector<bool> waiting;
    for (int i = 0; i < 8; ++i) {
        Step(window, 16);
        waiting.push_back(window->IsTimeWaiting());
    }
    EXPECT_EQ(window->GetRemainingChars(), 0);
    EXPECT_EQ(waiting, (std::vector<bool>{true, true, true, true, true, true, true, false}));

    window->SetMessage(u"%w(1500)", false, false, false, false);
    Step(window, 16);
    EXPECT_TRUE(window->IsTimeWaiting());
    Step(window, 1484);
    EXPECT_FALSE(window->IsTimeWaiting());
}

// Saved with a ruby half shown, a colour in force and time left before the
// next character: the load saves the same bytes again and both windows go
// on to show the same characters at the same places.
TEST_F(GxMessageRevealTest, SavedHalfwayAMessageContinuesFromTheSameCharacter)
{
    const GxMessageReading reading{60, 480, false, true};
    for (const bool text : {false, true}) {
        auto* saved = Window(reading);
        saved->SetMessage(u"≪漢字／かんじ≫は%a(0xFF0000)赤い%a。%cあいうえおかきくけこ", true, true, false, false);
        Step(saved, 16);
        const std::string bytes = GxSaveTask(*saved, text);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(saved->GetLayout().m_RubyMode);

        auto* loaded = Window(reading);
        loaded->SetMessage(u"something else", true, false, false, false);
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        EXPECT_EQ(GxSaveTask(*loaded, text), bytes);
        for (int i = 0; i < 40; ++i) {
            for (auto* window : {saved, loaded}) {
                Step(window, 25);
                if (window->IsClickWaiting()) window->Advance();
            }
            const GxTextLayout& a = saved->GetLayout();
            const GxTextLayout& b = loaded->GetLayout();
            ASSERT_EQ(b.m_ProcessPos, a.m_ProcessPos) << i;
            ASSERT_EQ(b.m_ShowChars.size(), a.m_ShowChars.size()) << i;
            for (size_t k = 0; k < a.m_ShowChars.size(); ++k) {
                EXPECT_EQ(b.m_ShowChars[k].m_Char, a.m_ShowChars[k].m_Char);
                EXPECT_EQ(b.m_ShowChars[k].m_OffsetPos, a.m_ShowChars[k].m_OffsetPos);
                EXPECT_EQ(b.m_ShowChars[k].m_Color, a.m_ShowChars[k].m_Color);
            }
            EXPECT_EQ(b.m_Rubies.size(), a.m_Rubies.size());
        }
        EXPECT_EQ(saved->GetRemainingChars(), 0);
        EXPECT_EQ(Shown(*loaded), "漢字は赤い。あいうえおかきくけこ");
        EXPECT_EQ(loaded->GetLayout().m_ShowChars[3].m_Color, 0xFFFF0000u);
    }
}

TEST_F(GxMessageRevealTest, ARestoredMessageCountsAsReadAndADamagedOneFails)
{
    for (const bool text : {false, true}) {
        auto* saved = Window();
        saved->SetMessage(u"あいうえお", true, false, false, false);
        Step(saved, 100);
        const std::string bytes = GxSaveTask(*saved, text);
        auto* loaded = Window();
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        EXPECT_TRUE(loaded->IsReaded());
        EXPECT_EQ(loaded->GetShowCharCount(), 2);
        EXPECT_EQ(loaded->GetText(), u"あいうえお");

        EXPECT_FALSE(GxLoadTask(*Window(), bytes.substr(0, bytes.size() - 12), text));
    }
}
