// What a streaming buffer's fill thread sleeps on: position notifications
// from the mixer, counted so none is lost when two arrive before the thread
// runs, and a quit request that wins over them.
#pragma once

#include <condition_variable>
#include <mutex>

class GxSoundSignal {
public:
    enum class Wake { Notified, Quit };

    void Notify();
    void Quit();
    // Forgets pending notifications and any quit request.
    void Reset();
    Wake Wait();
    // The waiter has handled what woke it.
    void Done();
    // No notification is pending or being handled.
    bool IsIdle();

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    unsigned m_Pending = 0;
    bool m_Quit = false;
    bool m_Busy = false;
};
