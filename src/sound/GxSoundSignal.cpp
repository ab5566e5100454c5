/*
 * Counts notifications under a mutex and wakes one waiter per notification, while a quit flag
 * wakes every waiter. Wait marks the waiter busy until Done, so IsIdle is false both while
 * notifications wait and while one is being handled.
 */
#include "sound/GxSoundSignal.h"

void GxSoundSignal::Notify()
{
    {
        std::lock_guard lock(m_Lock);
        ++m_Pending;
    }
    m_Changed.notify_one();
}

void GxSoundSignal::Quit()
{
    {
        std::lock_guard lock(m_Lock);
        m_Quit = true;
    }
    m_Changed.notify_all();
}

void GxSoundSignal::Reset()
{
    std::lock_guard lock(m_Lock);
    m_Pending = 0;
    m_Quit = false;
    m_Busy = false;
}

GxSoundSignal::Wake GxSoundSignal::Wait()
{
    std::unique_lock lock(m_Lock);
    m_Changed.wait(lock, [this] { return m_Quit || m_Pending > 0; });
    // Checked before the count, so a quit ends the wait even with notifications pending.
    if (m_Quit) {
        return Wake::Quit;
    }
    --m_Pending;
    m_Busy = true;
    return Wake::Notified;
}

void GxSoundSignal::Done()
{
    std::lock_guard lock(m_Lock);
    m_Busy = false;
}

bool GxSoundSignal::IsIdle()
{
    std::lock_guard lock(m_Lock);
    return m_Pending == 0 && !m_Busy;
}
