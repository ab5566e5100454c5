// The current instance of an owned subsystem. The engine's named operations
// (GxFileLoad, GxSoundPlayMusic, ...) stay free functions for their callers
// and reach the subsystem through this, while the object itself is owned by
// the core, a tool's main or a test. A newer instance hides an older one
// until it is destroyed, so a test fixture and a core inside it can each own
// one, and nothing is left to reset by hand.
#pragma once

#include <atomic>

template <typename T>
class GxCurrentInstance {
public:
    explicit GxCurrentInstance(T* self) : m_Self(self), m_Previous(s_Current.exchange(self)) {}
    ~GxCurrentInstance()
    {
        T* expected = m_Self;
        s_Current.compare_exchange_strong(expected, m_Previous);
    }
    GxCurrentInstance(const GxCurrentInstance&) = delete;
    GxCurrentInstance& operator=(const GxCurrentInstance&) = delete;

    // Null when no instance exists.
    static T* Get() { return s_Current.load(); }

private:
    T* m_Self;
    T* m_Previous;
    static inline std::atomic<T*> s_Current{nullptr};
};
