// The sound clock as a test sets it: it stands at 1000 ms from the start of
// each test until the test moves it, and the real clock returns at its end.
#pragma once

#include <atomic>
#include <cstdint>

#include "sound/GxSoundClock.h"

class GxTestSoundClock {
public:
    GxTestSoundClock()
    {
        s_Now = 1000;
        GxSoundSetClock([] { return s_Now.load(); });
    }
    ~GxTestSoundClock() { GxSoundSetClock(nullptr); }
    GxTestSoundClock(const GxTestSoundClock&) = delete;
    GxTestSoundClock& operator=(const GxTestSoundClock&) = delete;

    static void Set(uint32_t ms) { s_Now = ms; }
    static uint32_t Now() { return s_Now.load(); }

private:
    static inline std::atomic<uint32_t> s_Now{1000};
};
