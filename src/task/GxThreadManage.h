// Messages from worker threads (sound streaming, movies) to the main thread.
// Workers post; the main thread delivers the queue once per update step, so
// every listener runs on the main thread.
#pragma once

#include <cstdint>
#include <deque>

#include "base/GxMutex.h"

class GxThreadListenerBase;

class GxThreadManage {
public:
    struct Message {
        int kind = 1;
        GxThreadListenerBase* target = nullptr;
        uint32_t args[4] = {};
    };

    // Kind 1 reaches the listener's first operation, kind 2 its second; a
    // message without a target goes to the default target.
    void Post(int kind, GxThreadListenerBase* target, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void Dispatch();
    void SetDefaultTarget(GxThreadListenerBase* target);

    void BeginStop();
    bool IsStopping();
    // Worker threads count themselves in and out so shutdown can wait for them.
    void ThreadStarted();
    void ThreadEnded();
    int RunningCount();

private:
    GxMutex m_Mutex;
    std::deque<Message> m_Queue;
    bool m_Stopping = false;
    GxMutex m_CountMutex;
    int m_RunningCount = 0;
    GxThreadListenerBase* m_DefaultTarget = nullptr;
};
