/*
 * Exercises the task tree: local names held by the nearest folder, task IDs and names that are
 * unique and fixed, the end-of-chain bit, terminate and sweep timing, suspension, dispatch order,
 * UI event queues, the render layer's insertion modes, and saving and loading a task's state.
 * Tasks are made with new under the fixture's root and deleted by the manager, unless a test
 * deletes one itself. m_Calls is declared first, so it outlives the recording tasks that write to
 * it.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentFileWrite.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskRenderManage.h"
#include "task/GxTaskTraversal.h"
#include "task/GxTaskTestSupport.h"

namespace {

class GxTaskTreeTest : public GxGameFolderTest {
protected:
    GxCallLog m_Calls;  // outlives the tasks, which note their deletion
    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
};

}  // namespace

TEST_F(GxTaskTreeTest, LocalNamesLiveInTheNearestFolder)
{
    auto* screen = new GxTaskFolder(m_Root, u"screen");
    // The task name is empty and the local name is btn with index 0, registered in screen, the
    // folder above it.
    auto* a = new GxTaskBase(screen, {}, u"btn", 0);
    auto* b = new GxTaskBase(screen, {}, u"btn", 1);
    EXPECT_EQ(screen->GetTaskLocal(u"btn", 0), a);
    EXPECT_EQ(screen->GetTaskLocal(u"btn", 1), b);

    // A second (btn,1) is logged and not registered, so b keeps the entry.
    auto* duplicate = new GxTaskBase(screen, {}, u"btn", 1);
    EXPECT_TRUE(m_Log.Contains(u"GxTaskFolder::RegisterTaskLocalName/TaskLocalNameまたはIndex重複を検出 screen (btn,1)"));
    EXPECT_EQ(screen->GetTaskLocal(u"btn", 1), b);
    delete duplicate;  // must not take b's entry with it
    EXPECT_EQ(screen->FindTaskLocal(u"btn", 1), b);

    // A folder's own local name is held by its parent folder.
    auto* panel = new GxTaskFolder(screen, {}, u"panel", 0);
    // The panel folder's local name sits in screen, the folder above it.
    EXPECT_EQ(screen->FindTaskLocal(u"panel", 0), panel);
    // A folder does not hold its own local name.
    EXPECT_EQ(panel->FindTaskLocal(u"panel", 0), nullptr);
    // Plain tasks in between do not hold names.
    auto* plain = new GxTaskBase(panel);
    // deep registers in panel, the nearest folder ancestor, passing over plain.
    auto* deep = new GxTaskBase(plain, {}, u"deep", 3);
    EXPECT_EQ(panel->FindTaskLocal(u"deep", 3), deep);

    // Deleting a removes its entry, which frees (btn,0) for reuse below.
    delete a;
    EXPECT_EQ(screen->FindTaskLocal(u"btn", 0), nullptr);
    auto* again = new GxTaskBase(screen, {}, u"btn", 0);
    EXPECT_EQ(screen->FindTaskLocal(u"btn", 0), again);

    m_Log.Clear();
    // GetTaskLocal logs a miss with the folder, the local name and the index.
    EXPECT_EQ(screen->GetTaskLocal(u"none", 2), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GxTaskFolder::GetTaskLocal/ローカルタスクが存在しません screen:none[2]"));

    GxTaskManage other;
    // A plain task as root of another manager has no folder above its child, so the child's local
    // name cannot be registered and is logged.
    auto* orphanRoot = new GxTaskBase(&other);
    new GxTaskBase(orphanRoot, {}, u"lost", 0);
    EXPECT_TRUE(m_Log.Contains(u"GxTaskBase::SetTaskLocalName/フォルダタスク下にありません (lost,0)"));
}

TEST_F(GxTaskTreeTest, IdsAndNamesAreUniqueAndFixed)
{
    auto* a = new GxTaskBase(m_Root, u"a");
    auto* b = new GxTaskBase(m_Root);
    // A task ID is set once; the later change to 7 is refused and 5 stays.
    EXPECT_TRUE(a->SetTaskID(5));
    EXPECT_FALSE(a->SetTaskID(7));
    EXPECT_TRUE(m_Log.Contains(u"GxTaskBase::SetTaskID/TaskIDは後から変更できませんTaskID=5->7"));
    EXPECT_EQ(a->GetTaskID(), 5u);
    // IDs are unique within a manager, so b cannot take 5.
    EXPECT_FALSE(b->SetTaskID(5));
    EXPECT_TRUE(m_Log.Contains(u"GxTaskManage::RegisterTaskID/TaskID重複を検出 (5,)"));
    EXPECT_EQ(m_Manage.FindTaskByID(5), a);
    auto* c = new GxTaskBase(m_Root);
    // Zero is refused as an ID.
    EXPECT_FALSE(c->SetTaskID(0));
    EXPECT_TRUE(m_Log.Contains(u"GxTaskManage::RegisterTaskID/TaskID=0は指定できません"));

    // Task names are unique too; b's request for "a" is refused.
    EXPECT_FALSE(b->SetTaskName(u"a"));
    EXPECT_TRUE(m_Log.Contains(u"GxTaskManage::RegisterTaskName/TaskName重複を検出 (a)"));
    delete b;  // the duplicate goes; the first owner keeps its ID and name
    EXPECT_EQ(m_Manage.FindTask(u"a"), a);
    EXPECT_EQ(m_Manage.FindTaskByID(5), a);

    // Renaming frees the old name for lookup.
    EXPECT_TRUE(a->SetTaskName(u"renamed"));
    EXPECT_EQ(m_Manage.FindTask(u"a"), nullptr);
    EXPECT_EQ(m_Manage.FindTask(u"renamed"), a);
    a->SetTag(4);
    // The debug name combines the task name and the tag, here giving renamed/[0]:4.
    EXPECT_EQ(a->GetDebugName(), u"renamed/[0]:4");

    auto* secondRoot = new GxTaskFolder(&m_Manage);
    // The manager refuses a second root and keeps the first.
    EXPECT_TRUE(m_Log.Contains(u"RootTask二重登録エラー"));
    EXPECT_EQ(m_Manage.GetRootTask(), m_Root);
    delete secondRoot;  // not in the tree, so the manager will not delete it
}

TEST_F(GxTaskTreeTest, EndOfChainBitHidesLaterSiblingsFromEveryWalk)
{
    auto* first = new GxRecordingTask(m_Root, "first", m_Calls);
    auto* hidden = new GxRecordingTask(m_Root, "hidden", m_Calls);
    hidden->m_Consume = 1;
    // With end of chain on first, walks that start at first stop there, so hidden is never
    // reached.
    first->m_ProcessFlags |= GxTaskProcess::kEndOfChain;
    GxTaskUpdateChain(first, GxUpdatePass::Update, true, 0, 0);
    GxTaskCollectRenderChain(first, 0, 0);
    auto click = [](GxTaskBase& task) { return task.OnLButtonDown({}, 0, false); };
    // The result is 0 although hidden would consume, which proves dispatch never got to it.
    EXPECT_EQ(GxTaskDispatchChain(first, GxTaskListen::kMouse, click), 0);
    EXPECT_EQ(m_Calls, (GxCallLog{"first:update", "first:render", "first:click"}));
}

TEST_F(GxTaskTreeTest, TerminatedTaskIsSkippedButFindableUntilTheSecondSweep)
{
    auto* screen = new GxTaskFolder(m_Root, u"screen");
    auto* task = new GxRecordingTask(screen, "t", m_Calls, u"widget", u"w", 0);
    task->SetTaskID(9);
    // A terminated task is skipped by the update walk at once.
    task->Terminate();
    GxTaskUpdateChain(screen, GxUpdatePass::Update, true, 0, 0);
    EXPECT_TRUE(m_Calls.empty());

    // After one sweep the task still exists and can be found by name, ID and local name.
    m_Manage.Sweep();
    EXPECT_EQ(m_Manage.FindTask(u"widget"), task);
    EXPECT_EQ(m_Manage.FindTaskByID(9), task);
    EXPECT_EQ(screen->FindTaskLocal(u"w", 0), task);
    // The second sweep deletes it and removes all three registrations and its place under screen,
    // with nothing logged.
    m_Manage.Sweep();
    EXPECT_EQ(m_Calls, GxCallLog{"~t"});
    EXPECT_EQ(m_Manage.FindTask(u"widget"), nullptr);
    EXPECT_EQ(m_Manage.FindTaskByID(9), nullptr);
    EXPECT_EQ(screen->FindTaskLocal(u"w", 0), nullptr);
    EXPECT_EQ(screen->GetChildCount(), 0);
    EXPECT_EQ(m_Log.Count(), 0u);

    // A terminated parent waits for its children; without a delay of its own
    // it goes in the same sweep as its last child.
    auto* parent = new GxRecordingTask(m_Root, "p", m_Calls);
    new GxRecordingTask(parent, "c", m_Calls);
    // The child's own delay still holds both for one sweep; the parent goes in the same sweep,
    // right after the child.
    parent->SetDeleteDelay(0);
    m_Calls.clear();
    parent->Terminate();
    m_Manage.Sweep();
    EXPECT_TRUE(m_Calls.empty());
    m_Manage.Sweep();
    EXPECT_EQ(m_Calls, (GxCallLog{"~c", "~p"}));
}

TEST_F(GxTaskTreeTest, SuspendedFolderSilencesItsSubtreeWithoutTouchingChildren)
{
    auto* folder = new GxRecordingFolder(m_Root, "f", m_Calls);
    auto* child = new GxRecordingTask(folder, "c", m_Calls);
    // Suspending the folder silences the whole subtree in the update and render walks, while the
    // child's own state stays running.
    folder->Suspend();
    GxTaskUpdateChain(folder, GxUpdatePass::Update, true, 0, 0);
    GxTaskCollectRenderChain(folder, 0, 0);
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_TRUE(child->IsRunning());
    folder->Resume();
    // After Resume, updates run parent first, the reverse of input dispatch.
    GxTaskUpdateChain(folder, GxUpdatePass::Update, true, 0, 0);
    EXPECT_EQ(m_Calls, (GxCallLog{"f:update", "c:update"}));
}

TEST_F(GxTaskTreeTest, DispatchReachesDeepestEarliestChildFirst)
{
    auto* parent = new GxRecordingTask(m_Root, "parent", m_Calls);
    auto* a = new GxRecordingTask(parent, "a", m_Calls);
    new GxRecordingTask(a, "a1", m_Calls);
    auto* b = new GxRecordingTask(parent, "b", m_Calls);
    auto click = [](GxTaskBase& task) { return task.OnLButtonDown({}, 0, false); };
    EXPECT_EQ(GxTaskDispatchChain(parent, GxTaskListen::kMouse, click), 0);
    // Dispatch goes depth first to the earliest child, children before their parent: a1, a, b,
    // then parent.
    EXPECT_EQ(m_Calls, (GxCallLog{"a1:click", "a:click", "b:click", "parent:click"}));

    m_Calls.clear();
    b->m_Consume = 1;
    // With this flag on a, a1 no longer gets the click while a still does; b consumes, so parent
    // is skipped and the result is 1.
    a->m_ListenerFlags |= GxTaskListen::ChildrenOf(GxTaskListen::kMouse);
    EXPECT_EQ(GxTaskDispatchChain(parent, GxTaskListen::kMouse, click), 1);
    EXPECT_EQ(m_Calls, (GxCallLog{"a:click", "b:click"}));
}

TEST_F(GxTaskTreeTest, UIEventsGoToTheirOperationsAndUnknownKindsAreConsumed)
{
    auto* folder = new GxRecordingFolder(m_Root, "f", m_Calls);
    GxUIEvent press;
    press.m_Kind = 1;
    // Posting is refused until SetAcceptUIEvents(true).
    EXPECT_FALSE(folder->PostUIEvent(press));  // not accepting yet
    folder->SetAcceptUIEvents(true);
    GxUIEvent silent;
    silent.m_Kind = 11;
    GxUIEvent select;
    select.m_Kind = 18;
    select.m_Param = 4;
    for (const GxUIEvent& event : {press, silent, select}) {
        EXPECT_TRUE(folder->PostUIEvent(event));
    }
    // Kinds 1 and 18 reach OnUIPress and OnUISelect, and kind 11 calls nothing; the result, 5,
    // equals press's 1 plus select's m_Param of 4.
    EXPECT_EQ(folder->DispatchUIEvents(), 5);
    EXPECT_EQ(m_Calls, (GxCallLog{"f:press", "f:select"}));
    EXPECT_EQ(folder->GetQueuedUIEventCount(), 0u);

    folder->PostUIEvent(press);
    // Ending the sequence drops whatever is still queued.
    folder->OnSequenceEnd();
    EXPECT_EQ(folder->GetQueuedUIEventCount(), 0u);
}

TEST(GxTaskRenderManage, InsertionModes)
{
    GxTaskManage manage;
    auto* root = new GxTaskBase(&manage);
    GxTaskBase* t[4] = {new GxTaskBase(root), new GxTaskBase(root), new GxTaskBase(root), new GxTaskBase(root)};
    // Adds t0..t3 with keys 1, 2, 1 and 0.5 and spells the stored order as indices; for mode 5, t2
    // goes before the equal t0 ([2,0,1]) and t3 goes first, giving "3201".
    auto order = [&](int mode) {
        GxTaskRenderManage layer;
        layer.Add(t[0], mode, 1.0f, 0);
        layer.Add(t[1], mode, 2.0f, 0);
        layer.Add(t[2], mode, 1.0f, 0);
        layer.Add(t[3], mode, 0.5f, 0);
        std::string result;
        for (const auto& entry : layer.GetEntries()) {
            result += static_cast<char>('0' + (std::find(t, t + 4, entry.task) - t));
        }
        return result;
    };
    EXPECT_EQ(order(1), "0123");
    EXPECT_EQ(order(7), "0123");  // unknown modes append
    // Mode 2 puts each new entry first, which reverses insertion order.
    EXPECT_EQ(order(2), "3210");
    EXPECT_EQ(order(3), "3021");  // ascending, equal keys in insertion order
    EXPECT_EQ(order(0), "3021");  // the default mode is 3
    EXPECT_EQ(order(4), "1023");  // descending, equal keys in insertion order
    EXPECT_EQ(order(5), "3201");  // ascending, new before equal
    EXPECT_EQ(order(6), "1203");  // descending, new before equal
}

TEST_F(GxTaskTreeTest, SaveAndLoadKeepStateAndReRegisterTheId)
{
    auto* saved = new GxTaskBase(m_Root);
    saved->SetTaskID(42);
    // The suspended state is part of what Save writes.
    saved->Suspend();
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    GxContentBinaryWriter writer(file);
    ASSERT_TRUE(saved->Save(writer));
    // The size is taken from the write position before rewinding, so the whole record is read
    // back.
    const long size = std::ftell(file);
    std::rewind(file);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);

    // Deleting saved frees ID 42, so loaded can take it.
    delete saved;
    auto* loaded = new GxTaskBase(m_Root);
    // Load replaces the ID 7 with the saved 42 and removes the registration for 7.
    loaded->SetTaskID(7);
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Load(reader));
    EXPECT_TRUE(loaded->IsSuspended());
    EXPECT_EQ(loaded->GetTaskID(), 42u);
    EXPECT_EQ(m_Manage.FindTaskByID(42), loaded);
    EXPECT_EQ(m_Manage.FindTaskByID(7), nullptr);

    // Only 3 bytes: the load fails and leaves the ID registry as it was.
    GxContentBinaryReader truncated(bytes.data(), 3);
    auto* other = new GxTaskBase(m_Root);
    EXPECT_FALSE(other->Load(truncated));
    EXPECT_EQ(m_Manage.FindTaskByID(42), loaded);
}

// A save is outside input: a state that would end a task (or is no state
// at all) would have the next sweep delete a task its screen still holds.
TEST_F(GxTaskTreeTest, ALoadedStateNeverEndsATask)
{
    // A terminated state, 0, 7 and -1 must each be rejected with exactly one reader error.
    for (const int32_t state : {static_cast<int32_t>(kGxTaskTerminated), 0, 7, -1}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(GxWriteContentBytes(
            true,
            [&](GxContentWriterBase& writer) {
                // A record with only the two fields, with ID 0.
                return writer.WriteS32("m_GlobalState", state) && writer.WriteU64("m_TaskID", 0);
            },
            bytes));
        auto* task = new GxTaskBase(m_Root);
        GxContentBinaryReader reader(bytes.data(), bytes.size());
        EXPECT_FALSE(task->Load(reader)) << state;
        EXPECT_EQ(reader.GetErrorCount(), 1u) << state;
        // The rejected load leaves the task running.
        EXPECT_TRUE(task->IsRunning()) << state;
        m_Manage.Sweep();
        // Two sweeps are enough to delete a terminated task with no delay of its own, so finding
        // it still last under the root shows it was not ended.
        m_Manage.Sweep();
        EXPECT_EQ(m_Root->GetLastChild(), task) << state << ": the task is still in the tree";
    }
}
