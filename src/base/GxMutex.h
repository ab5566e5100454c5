// A recursive process-local lock and its scope guard. Recursive because the file
// layer and the caches call back into themselves while holding their lock.
#pragma once

#include <mutex>

#include "base/GxObjectNotCopyable.h"

class GxMutex : GxObjectNotCopyable {
public:
    void Lock() { m_Mutex.lock(); }
    void Unlock() { m_Mutex.unlock(); }
    bool TryLock() { return m_Mutex.try_lock(); }

private:
    std::recursive_mutex m_Mutex;
};

class GxMutexScopedLock : GxObjectNotCopyable {
public:
    explicit GxMutexScopedLock(GxMutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~GxMutexScopedLock() { m_Mutex.Unlock(); }

private:
    GxMutex& m_Mutex;
};
