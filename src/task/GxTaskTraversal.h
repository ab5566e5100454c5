// The walks over one sibling chain of the task tree: update passes, render
// collection, listener dispatch, the sequence hooks and the sweep. A task
// with the end-of-chain bit hides its later siblings from every walk.
#pragma once

#include <cstdint>

#include "task/GxTaskBase.h"

enum class GxUpdatePass { Update, Prepare };

void GxTaskUpdateChain(GxTaskBase* first, GxUpdatePass pass, bool mainStarted, int step, int64_t elapsedUs);
void GxTaskCollectRenderChain(GxTaskBase* first, int step, int64_t elapsedUs);
// Calls `hook` on every task of the chain that is not terminated, suspended
// ones included, each before its children.
void GxTaskHookChain(GxTaskBase* first, void (GxTaskBase::*hook)());
// Sweeps `task`'s subtree, children first; returns true when `task` itself
// was deleted.
bool GxTaskSweepTree(GxTaskBase* task);

// Children first, then the task itself, so the deepest, earliest-created task
// sees an event first; the first non-zero result stops the dispatch.
template <typename Call>
int GxTaskDispatchChain(GxTaskBase* first, uint32_t selfBit, Call& call)
{
    const uint32_t childrenBit = GxTaskListen::ChildrenOf(selfBit);
    for (GxTaskBase* task = first; task; task = task->GetNextSibling()) {
        if (task->IsRunning() && !(task->m_ListenerFlags & selfBit)) {
            if (!(task->m_ListenerFlags & childrenBit)) {
                if (const int result = GxTaskDispatchChain(task->GetFirstChild(), selfBit, call)) {
                    return result;
                }
            }
            if (const int result = call(*task)) {
                return result;
            }
        }
        if (task->m_ProcessFlags & GxTaskProcess::kEndOfChain) {
            break;
        }
    }
    return 0;
}
