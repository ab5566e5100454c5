/*
 * Walks the task tree one sibling chain at a time, recursing through each task's first child. The
 * walks cover update and prepare passes, render collection, the sequence hooks, and the sweep that
 * deletes finished tasks. Every walk stops after a task that carries the end-of-chain bit, so its
 * later siblings are left out. Only running tasks are updated or collected, while the hooks reach
 * every task that is not terminated.
 */
#include "task/GxTaskTraversal.h"

void GxTaskUpdateChain(GxTaskBase* first, GxUpdatePass pass, bool mainStarted, int step, int64_t elapsedUs)
{
    const bool prepare = pass == GxUpdatePass::Prepare;
    // The pass picks which pair of skip bits applies, so a task can opt out of prepare and update
    // separately.
    const uint32_t skip = prepare ? GxTaskProcess::kSkipPrepare : GxTaskProcess::kSkipUpdate;
    const uint32_t skipChildren = prepare ? GxTaskProcess::kSkipChildrenPrepare : GxTaskProcess::kSkipChildrenUpdate;
    for (GxTaskBase* task = first; task; task = task->GetNextSibling()) {
        const bool considered = task->IsRunning() && !(task->m_ProcessFlags & skip);
        if (considered) {
            const bool preparing = (task->m_ProcessFlags & GxTaskProcess::kPreparePhase) != 0;
            if (prepare && preparing) {
                task->Prepare(step, elapsedUs);
            } else if (!prepare && !(preparing && !mainStarted)) {
                task->Update(step, elapsedUs);
            }
            if (!(task->m_ProcessFlags & skipChildren)) {
                GxTaskUpdateChain(task->GetFirstChild(), pass, mainStarted, step, elapsedUs);
            }
            // This bit ends the chain only after a considered task and its children, whereas
            // end-of-chain applies even to tasks that were skipped. GxTaskSweepTree clears it each
            // sweep.
            if (task->m_ProcessFlags & GxTaskProcess::kStopAfterThisStep) {
                break;
            }
        }
        if (task->m_ProcessFlags & GxTaskProcess::kEndOfChain) {
            break;
        }
    }
}

void GxTaskCollectRenderChain(GxTaskBase* first, int step, int64_t elapsedUs)
{
    for (GxTaskBase* task = first; task; task = task->GetNextSibling()) {
        if (task->IsRunning() && !(task->m_ProcessFlags & GxTaskProcess::kSkipRender)) {
            task->CollectRender(step, elapsedUs);
            if (!(task->m_ProcessFlags & GxTaskProcess::kSkipChildrenRender)) {
                GxTaskCollectRenderChain(task->GetFirstChild(), step, elapsedUs);
            }
        }
        if (task->m_ProcessFlags & GxTaskProcess::kEndOfChain) {
            break;
        }
    }
}

void GxTaskHookChain(GxTaskBase* first, void (GxTaskBase::*hook)())
{
    for (GxTaskBase* task = first; task; task = task->GetNextSibling()) {
        if (!task->IsTerminated()) {
            (task->*hook)();
            GxTaskHookChain(task->GetFirstChild(), hook);
        }
        if (task->m_ProcessFlags & GxTaskProcess::kEndOfChain) {
            break;
        }
    }
}

bool GxTaskSweepTree(GxTaskBase* task)
{
    for (GxTaskBase* child = task->GetFirstChild(); child;) {
        // The next sibling is read before the recursive sweep because that sweep may delete the
        // child.
        GxTaskBase* next = child->GetNextSibling();
        GxTaskSweepTree(child);
        child = next;
    }
    // Every visited task loses its per-step bits, deleted or not, before the deletion check.
    task->m_ProcessFlags &= ~(GxTaskProcess::kStopAfterThisStep | GxTaskProcess::kPerStepMark);
    // A terminated task with children left is kept until all its children are gone.
    if (!task->IsTerminated() || task->GetChildCount() > 0) {
        return false;
    }
    // The delete delay counts sweeps. A delay of 2 keeps the task through two sweeps (2 to 1, then
    // 1 to 0) and deletes it on the third.
    if (task->GetDeleteDelay() < 1) {
        delete task;
        return true;
    }
    task->DecrementDeleteDelay();
    return false;
}
