/*
 * Checks how the task manager switches sequences: requests wait until ApplySequenceChange,
 * refusals are logged and change nothing, a sequence that has just been entered is prepared until
 * StartMain, the system sequence gets input first, and teardown deletes children before parents.
 * The fixture puts three recording sequences under one root, with the first as the system sequence
 * and a child task under the title. Each test then reads the order of calls from the shared call
 * log.
 */
#include <gtest/gtest.h>

#include "support/GxTestSupport.h"
#include "task/GxTaskRenderManage.h"
#include "task/GxTaskTestSupport.h"

namespace {

class GxTaskManageTest : public GxGameFolderTest {
protected:
    GxRecordingFolder* AddSequence(const char* label, std::u16string_view name)
    {
        auto* sequence = new GxRecordingFolder(m_Root, label, m_Calls, name);
        sequence->MakeSequence();
        // The prepare phase gives the sequence Prepare and DrawWhilePreparing until StartMain; end
        // of chain keeps later sibling sequences out of its walks.
        sequence->m_ProcessFlags |= GxTaskProcess::kEndOfChain | GxTaskProcess::kPreparePhase;
        return sequence;
    }

    void SetUp() override
    {
        // The base runs first, so the game folder and log session exist before any task is made.
        GxGameFolderTest::SetUp();
        m_System = AddSequence("sys", u"SeqSystem");
        m_Manage.SetSystemSequence(m_System);
        m_Title = AddSequence("title", u"SeqTitle");
        m_Main = AddSequence("main", u"SeqAvgMain");
        // The child shows that starting, updating and input reach into a sequence's subtree.
        new GxRecordingTask(m_Title, "titleButton", m_Calls);
    }

    GxCallLog m_Calls;  // outlives the tasks, which note their deletion
    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
    GxRecordingFolder* m_System = nullptr;
    GxRecordingFolder* m_Title = nullptr;
    GxRecordingFolder* m_Main = nullptr;
};

}  // namespace

TEST_F(GxTaskManageTest, ChangesTakeEffectAtTheNextPassAndTheLastRequestWins)
{
    EXPECT_TRUE(m_Manage.ChangeSequenceByName(u"SeqTitle", 3));
    // Both are accepted; the later request replaces the pending one, so only main starts, with
    // param 4.
    EXPECT_TRUE(m_Manage.ChangeSequenceByName(u"SeqAvgMain", 4));
    EXPECT_TRUE(m_Manage.IsChangePending());
    // Nothing is called until the change is applied.
    EXPECT_TRUE(m_Calls.empty());
    m_Manage.ApplySequenceChange();
    EXPECT_EQ(m_Calls, GxCallLog{"main:start"});
    EXPECT_EQ(m_Manage.GetCurrentSequence(), m_Main);
    EXPECT_EQ(m_Manage.GetCurrentParam0(), 4);
    EXPECT_TRUE(m_Manage.IsSwitched());

    m_Calls.clear();
    m_Manage.ChangeSequenceByName(u"SeqTitle", 1);
    m_Manage.ApplySequenceChange();
    // The old sequence ends before the new one starts, and the new sequence's child starts after
    // it.
    EXPECT_EQ(m_Calls, (GxCallLog{"main:end", "title:start", "titleButton:start"}));
    EXPECT_EQ(m_Manage.GetPrevSequence(), m_Main);
    // The previous param is the one the sequence we left was entered with: 4, not the new 1.
    EXPECT_EQ(m_Manage.GetPrevParam0(), 4);
    m_Calls.clear();
    m_Manage.ApplySequenceChange();  // nothing pending: nothing happens
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(GxTaskManageTest, RefusedRequestsAreLoggedAndChangeNothing)
{
    m_Manage.ChangeSequenceByName(u"SeqTitle");
    m_Manage.ApplySequenceChange();
    m_Manage.ChangeSequenceByName(u"SeqAvgMain");
    // Compared with the current sequence, not the pending one.
    EXPECT_FALSE(m_Manage.ChangeSequenceByName(u"SeqTitle"));
    EXPECT_TRUE(m_Log.Contains(u"Can not change the same sequence(SeqTitle)"));
    // A refused request leaves the earlier pending one, main, in place.
    EXPECT_EQ(m_Manage.GetPendingSequence(), m_Main);

    EXPECT_FALSE(m_Manage.ChangeSequenceByName(u"SeqNone"));
    EXPECT_TRUE(m_Log.Contains(u"遷移先のシーケンスが見つかりません(SeqNone)"));
    EXPECT_FALSE(m_Manage.ChangeSequenceByName(u""));
    EXPECT_TRUE(m_Log.Contains(u"名前のないタスクは遷移先のシーケンスに指定できません"));
    // A plain task is not of sequence kind, so ChangeSequence refuses it.
    auto* plain = new GxTaskBase(m_Root, u"plain");
    EXPECT_FALSE(m_Manage.ChangeSequence(plain, 0));
    EXPECT_TRUE(m_Log.Contains(u"指定されたタスクはシーケンスタスクではありません(plain)"));
    // Null is refused as well, and main is still pending.
    EXPECT_FALSE(m_Manage.ChangeSequence(nullptr, 0));
    EXPECT_EQ(m_Manage.GetPendingSequence(), m_Main);
}

TEST_F(GxTaskManageTest, PreparingSequenceIsPreparedAndDrawnWhilePreparingUntilStartMain)
{
    // With no current sequence yet, StartMain is refused and logged.
    m_Manage.StartMain();
    EXPECT_TRUE(m_Log.Contains(u"GxTaskManage::StartMain/シーケンスの準備ができていません"));
    m_Manage.ChangeSequenceByName(u"SeqTitle");
    m_Manage.ApplySequenceChange();
    m_Calls.clear();

    GxTaskRenderManage layers[GxTaskRenderManage::kLayersPerBank];
    // The title goes on layer 5 with insertion mode 3 and key 0, so DrawBank reaches it.
    layers[5].Add(m_Title, 3, 0.0f, 0);
    // While preparing, the sequence gets Prepare instead of Update, its child still updates, and
    // the system sequence is not stepped.
    m_Manage.UpdateStep(0, 16666);
    // A sequence that is still preparing is drawn through DrawWhilePreparing.
    m_Manage.DrawBank(layers);
    EXPECT_EQ(m_Calls, (GxCallLog{"title:prepare", "titleButton:update", "title:drawprep"}));

    m_Calls.clear();
    m_Manage.StartMain();
    // After StartMain the current sequence's subtree updates first and then the system sequence;
    // render collection follows the same order.
    m_Manage.UpdateStep(0, 16666);
    m_Manage.CollectRenderStep(layers, 0, 0);
    m_Manage.DrawBank(layers);
    EXPECT_EQ(m_Calls, (GxCallLog{"title:update", "titleButton:update", "sys:update", "title:render",
                                  "titleButton:render", "sys:render", "title:draw"}));
}

TEST_F(GxTaskManageTest, SystemSequenceSeesInputFirstAndAlone)
{
    m_Manage.ChangeSequenceByName(u"SeqTitle");
    m_Manage.ApplySequenceChange();
    m_Calls.clear();
    // The system sequence is first, then the sequence's child, then the sequence itself; nobody
    // consumes, so the result is 0.
    EXPECT_EQ(m_Manage.OnLButtonDown({}, 0, false), 0);
    EXPECT_EQ(m_Calls, (GxCallLog{"sys:click", "titleButton:click", "title:click"}));

    // Between a request and its application only the system sequence listens.
    m_Calls.clear();
    m_Manage.ChangeSequenceByName(u"SeqAvgMain");
    m_Manage.OnLButtonDown({}, 0, false);
    // While a change is pending, the click stops after the system sequence.
    EXPECT_EQ(m_Calls, GxCallLog{"sys:click"});

    m_Manage.ApplySequenceChange();
    m_Calls.clear();
    // The system sequence consumes the click, so the result is 1 and the title screen never sees
    // it.
    m_System->m_Consume = 1;
    EXPECT_EQ(m_Manage.OnLButtonDown({}, 0, false), 1);
    EXPECT_EQ(m_Calls, GxCallLog{"sys:click"});
}

TEST_F(GxTaskManageTest, TeardownDeletesChildrenBeforeParents)
{
    GxCallLog calls;
    {
        GxTaskManage manage;
        auto* root = new GxTaskFolder(&manage);
        auto* a = new GxRecordingTask(root, "a", calls);
        new GxRecordingTask(a, "a1", calls);
        new GxRecordingTask(root, "b", calls);
        // The count of 4 includes the root folder.
        EXPECT_EQ(manage.GetTaskCount(), 4);
    }
    // The manager is destroyed at the closing brace and deletes the whole tree: a1 before a, and
    // all of a's subtree before its sibling b.
    EXPECT_EQ(calls, (GxCallLog{"~a1", "~a", "~b"}));
}
