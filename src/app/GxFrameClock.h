// The clock the frame pacer reads and sleeps on. Replaceable, so tests and
// fixed-step runs are deterministic: the same input gives the same frames.
#pragma once

#include <cstdint>

class GxFrameClock {
public:
    virtual ~GxFrameClock() = default;
    virtual int64_t NowUs() = 0;
    virtual void SleepMs(int64_t ms) = 0;
    // Gives up the rest of the time slice (a zero-length sleep).
    virtual void Yield() = 0;
};

// The monotonic system clock.
class GxSystemFrameClock : public GxFrameClock {
public:
    int64_t NowUs() override;
    void SleepMs(int64_t ms) override;
    void Yield() override;
};

// Time that moves only when told: sleeping advances it by the time slept and
// every reading by `tickUs`, so a spinning wait always ends.
class GxManualFrameClock : public GxFrameClock {
public:
    explicit GxManualFrameClock(int64_t startUs = 1, int64_t tickUs = 1) : m_NowUs(startUs), m_TickUs(tickUs) {}
    int64_t NowUs() override
    {
        const int64_t now = m_NowUs;
        m_NowUs += m_TickUs;
        return now;
    }
    void SleepMs(int64_t ms) override { m_NowUs += ms * 1000; }
    void Yield() override {}
    void Advance(int64_t us) { m_NowUs += us; }

private:
    int64_t m_NowUs;
    int64_t m_TickUs;
};
