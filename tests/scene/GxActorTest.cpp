// Actors: the timed actions on both channels over time, shaking from the
// seeded runtime generator, world positions and the saved state.
#include <gtest/gtest.h>

#include <cmath>

#include "GxSavedTask.h"
#include "base/GxRandom.h"
#include "scene/GxTaskActor.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskManage.h"

namespace {

class GxActorTest : public GxGameFolderTest {
protected:
    GxTaskActor* NewActor() { return new GxTaskActor(m_Root); }

    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
};

GxActionParam Action(int32_t type, int32_t ms, GxVec4 end, uint32_t easing = kGxEaseLinear)
{
    GxActionParam action;
    action.m_ActionType = type;
    action.m_TimeLeft = action.m_TimeTotal = ms;
    action.m_End = end;
    action.m_InterMode = easing;
    return action;
}

}  // namespace

TEST(GxActorEasingTest, CurvesMatchTheirFormulas)
{
    struct Case {
        uint32_t mode;
        float u;
        float expected;
    };
    const Case cases[] = {
        {kGxEaseLinear, 0.25f, 0.25f},
        {kGxEaseOut, 0.5f, 1.0f - std::pow(0.5f, 2.6f)},
        {kGxEaseIn, 0.5f, std::pow(0.5f, 2.6f)},
        {kGxEaseInOut, 0.25f, 0.25f - 1.0f / 6.2831855f},
        {kGxEaseInOut, 0.5f, 0.5f},
        {99, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GxEaseActionProgress(c.mode, c.u), c.expected, 1e-6f) << c.mode << " at " << c.u;
        EXPECT_FLOAT_EQ(GxEaseActionProgress(c.mode, 0.0f), 0.0f) << c.mode;
        EXPECT_NEAR(GxEaseActionProgress(c.mode, 1.0f), 1.0f, 1e-6f) << c.mode;
    }
}

TEST_F(GxActorTest, FadeTruncatesAndLeftOverTimeRunsTheNextAction)
{
    GxTaskActor* actor = NewActor();
    actor->SetAlpha(0);
    actor->AddFadeInAction(500);
    struct Step {
        int elapsed;
        int alpha;
        bool remaining;
    };
    // Start, middle (127.5 truncated), end, past the end.
    for (const Step& step : {Step{0, 0, true}, Step{250, 127, true}, Step{250, 255, false}, Step{100, 255, false}}) {
        EXPECT_EQ(actor->UpdateActions(step.elapsed), step.remaining);
        EXPECT_EQ(actor->GetAlpha(), step.alpha);
    }

    // A 100 ms wait and a fade: one update of 150 ms leaves 50 ms to the fade.
    actor = NewActor();
    actor->SetAlpha(0);
    actor->AddWaitAction(0, 100);
    actor->AddFadeInAction(200);
    actor->UpdateActions(150);
    EXPECT_EQ(actor->GetAlpha(), 63);  // 255 x 50 / 200 = 63.75

    // A fade-out then a hide: hidden in the update that ends the fade when
    // time is left over, otherwise in the next one.
    for (const int elapsed : {150, 100}) {
        actor = NewActor();
        actor->AddFadeOutAction(100);
        actor->AddHideAction();
        actor->UpdateActions(elapsed);
        EXPECT_EQ(actor->IsVisible(), elapsed == 100) << elapsed;
        actor->UpdateActions(0);
        EXPECT_FALSE(actor->IsVisible()) << elapsed;
    }
}

TEST_F(GxActorTest, ChannelsRunSideBySideAndMovesChainFromWhereTheyStart)
{
    GxTaskActor* actor = NewActor();
    actor->SetPos(10, 20, 0);
    actor->AddMoveToAction({110, 20, 0, 0}, 100, kGxEaseLinear);
    actor->AddMoveToAction({110, 220, 0, 0}, 100, kGxEaseLinear);
    actor->AddWaitAction(1, 50);
    actor->AddMoveByAction({0, 0, 5, 0});  // 200 ms, relative to where it starts
    actor->UpdateActions(50);
    EXPECT_FLOAT_EQ(actor->GetPos().x, 60.0f);
    EXPECT_EQ(actor->GetActions(1).size(), 1u);
    actor->UpdateActions(100);
    // Channel 0 ended its first move and is halfway through the second;
    // channel 1's move began there, so it ends 5 deeper than (110, 120, 0),
    // and it writes last.
    EXPECT_FLOAT_EQ(actor->GetPos().x, 110.0f);
    EXPECT_FLOAT_EQ(actor->GetPos().y, 120.0f);
    EXPECT_FLOAT_EQ(actor->GetPos().z, 2.5f);

    // A colour change of no length completes in its first update.
    actor->AddColorAction(0.5f, 0.25f, 0.0f);
    actor->FinishActions();
    EXPECT_EQ(actor->GetColor(), (GxFColor{0.5f, 0.25f, 0.0f, 1.0f}));
    EXPECT_TRUE(actor->GetActions(0).empty());
    EXPECT_TRUE(actor->GetActions(1).empty());
    EXPECT_FLOAT_EQ(actor->GetPos().y, 120.0f);
    EXPECT_FLOAT_EQ(actor->GetPos().z, 5.0f);
}

// The Windows build draws angle x, size x, angle y, size y from the C
// runtime's generator; the same seed must give the same offsets here.
TEST_F(GxActorTest, ShakeDrawsFromTheSeededGeneratorEveryOtherUpdate)
{
    GxTaskActor* actor = NewActor();
    actor->AddAction(0, Action(kGxActionShake, 100, {10, 20, 0, 0}));
    GxSeedRand(7);
    actor->m_UpdateCount = 0;
    actor->UpdateActions(48);

    GxRandom expected(7);
    const int turn = 48 / 16 * 20;
    const int angleX = expected.Next() % 360 + turn;
    const int sizeX = expected.Next() % 10000;
    const int angleY = expected.Next() % 360 + turn;
    const int sizeY = expected.Next() % 10000;
    const float x = std::trunc(std::sin(angleX * 0.017453292f) * sizeX / 10000.0f * 10.0f);
    const float y = std::trunc(sizeY / 10000.0f * std::cos(angleY * 0.017453292f) * 20.0f);
    EXPECT_EQ(actor->GetVisual().m_ShakeOffsetPos.x, x);
    EXPECT_EQ(actor->GetVisual().m_ShakeOffsetPos.y, y);
    EXPECT_EQ(GxRand(), expected.Next());  // exactly four draws

    actor->m_UpdateCount = 1;
    const GxVec4 before = actor->GetVisual().m_ShakeOffsetPos;
    actor->UpdateActions(16);
    EXPECT_EQ(actor->GetVisual().m_ShakeOffsetPos.x, before.x);
    actor->UpdateActions(100);
    EXPECT_EQ(actor->GetVisual().m_ShakeOffsetPos.x, 0.0f);  // cleared at the end
}

TEST_F(GxActorTest, WorldPositionAddsParentsAndShakeButNotScale)
{
    GxTaskActor* parent = NewActor();
    parent->SetPos(100, 50, 0);
    parent->SetScale(2, 2, 1);
    auto* child = new GxTaskActor(parent);
    child->SetPos(5, 6, 1);
    child->AddAction(0, Action(kGxActionShake, 100, {0, 0, 0, 0}));
    const GxVec4 world = child->GetWorldPos();
    EXPECT_EQ(world.x, 105.0f);
    EXPECT_EQ(world.y, 56.0f);
    EXPECT_EQ(world.z, 1.0f);
    EXPECT_EQ(child->GetScale().x, 1.0f);
    child->SetColorARGB(0x80FF0000);
    EXPECT_EQ(child->GetColor(), (GxFColor{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    child->SetColor(1, 1, 1, 1);
    child->SetAlpha(255);
    EXPECT_EQ(child->ActorColorARGB(255.0f), 0xFFFFFFFFu);
    EXPECT_EQ(child->ActorColorARGB(127.5f) >> 24, 127u);
}

TEST_F(GxActorTest, SavedMidActionResumesAndSavesTheSameBytes)
{
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        GxTaskActor* saved = NewActor();
        saved->SetPos(0, 0, 0);
        saved->AddMoveToAction({100, 0, 0, 0}, 200, kGxEaseOut);
        saved->AddFadeOutAction(100);
        saved->AddMoveByAction({0, 30, 0, 0});
        saved->m_ActionPause = true;
        saved->UpdateActions(80);
        const std::string bytes = GxSaveTask(*saved, text);
        ASSERT_FALSE(bytes.empty());

        GxTaskActor* loaded = NewActor();
        loaded->AddWaitAction(0, 5);  // emptied by the load
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        EXPECT_EQ(GxSaveTask(*loaded, text), bytes);
        EXPECT_TRUE(loaded->m_ActionPause);
        ASSERT_EQ(loaded->GetActions(0).size(), 2u);
        for (GxTaskActor* actor : {saved, loaded}) {
            actor->UpdateActions(60);
        }
        // Channel 1's jump started at 80 ms and is 140 of 200 ms along.
        EXPECT_EQ(loaded->GetPos().x, saved->GetPos().x);
        EXPECT_EQ(loaded->GetPos().y, saved->GetPos().y);
        EXPECT_FLOAT_EQ(loaded->GetPos().y, 21.0f);

        GxTaskActor* broken = NewActor();
        if (text) {
            GxContentTextReader truncated(bytes.data(), bytes.size() / 2);
            EXPECT_FALSE(broken->Load(truncated));
        } else {
            GxContentBinaryReader truncated(bytes.data(), bytes.size() / 2);
            EXPECT_FALSE(broken->Load(truncated));
        }
    }
}
