/*
 * Queues messages from worker threads under one mutex and delivers them when the main thread calls
 * Dispatch. The stop flag and default target share that mutex. A second mutex guards only the
 * running-worker count, so counting in or out never waits on the queue.
 */
#include "task/GxThreadManage.h"

#include "task/GxTaskListeners.h"

void GxThreadManage::Post(int kind, GxThreadListenerBase* target, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    GxMutexScopedLock lock(m_Mutex);
    m_Queue.push_back({kind, target, {a, b, c, d}});
}

void GxThreadManage::Dispatch()
{
    // Listeners run outside the lock so they may post again; what they post
    // waits for the next step.
    std::deque<Message> messages;
    GxThreadListenerBase* defaultTarget = nullptr;
    {
        GxMutexScopedLock lock(m_Mutex);
        // Swapping takes the whole queue at once and leaves it empty for posters, holding the lock
        // only briefly. The default target is read under the same lock.
        messages.swap(m_Queue);
        defaultTarget = m_DefaultTarget;
    }
    for (const Message& message : messages) {
        // A message with neither its own target nor a default target is dropped.
        GxThreadListenerBase* target = message.target ? message.target : defaultTarget;
        if (!target) {
            continue;
        }
        const uint32_t* v = message.args;
        // Kinds other than 1 and 2 are dropped silently.
        if (message.kind == 1) {
            target->OnThreadMessage(v[0], v[1], v[2], v[3]);
        } else if (message.kind == 2) {
            target->OnThreadMessage2(v[0], v[1], v[2], v[3]);
        }
    }
}

void GxThreadManage::SetDefaultTarget(GxThreadListenerBase* target)
{
    GxMutexScopedLock lock(m_Mutex);
    m_DefaultTarget = target;
}

void GxThreadManage::BeginStop()
{
    GxMutexScopedLock lock(m_Mutex);
    m_Stopping = true;
}

bool GxThreadManage::IsStopping()
{
    GxMutexScopedLock lock(m_Mutex);
    return m_Stopping;
}

void GxThreadManage::ThreadStarted()
{
    GxMutexScopedLock lock(m_CountMutex);
    ++m_RunningCount;
}

void GxThreadManage::ThreadEnded()
{
    GxMutexScopedLock lock(m_CountMutex);
    --m_RunningCount;
}

int GxThreadManage::RunningCount()
{
    GxMutexScopedLock lock(m_CountMutex);
    return m_RunningCount;
}
