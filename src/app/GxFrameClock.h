// The clock the frame pacer reads and sleeps on. Replaceable, so tests and
// fixed-step runs are deterministic: the same input gives the same frames.
#pragma once

#include <atomic>
#include <cstdint>

class GxFrameClock {
public:
    virtual ~GxFrameClock() = default;
    virtual int64_t NowUs() = 0;
    // The time without moving a manual clock on; safe from any thread, for
    // the sound and file-cache timers that must agree with the frames.
    virtual int64_t PeekUs() = 0;
    virtual void SleepMs(int64_t ms) = 0;
    // Gives up the rest of the time slice (a zero-length sleep).
    virtual void Yield() = 0;
};

// The monotonic system clock.
class GxSystemFrameClock : public GxFrameClock {
public:
    int64_t NowUs() override;
    int64_t PeekUs() override { return NowUs(); }
    void SleepMs(int64_t ms) override;
    void Yield() override;
};

// Time that moves only when told: sleeping advances it by the time slept and
// every reading by `tickUs`, so a spinning wait always ends.
class GxManualFrameClock : public GxFrameClock {
public:
    explicit GxManualFrameClock(int64_t startUs = 1, int64_t tickUs = 1) : m_NowUs(startUs), m_TickUs(tickUs) {}
    int64_t NowUs() override { return m_NowUs.fetch_add(m_TickUs); }
    int64_t PeekUs() override { return m_NowUs.load(); }
    void SleepMs(int64_t ms) override { m_NowUs += ms * 1000; }
    void Yield() override {}
    void Advance(int64_t us) { m_NowUs += us; }

private:
    std::atomic<int64_t> m_NowUs;
    int64_t m_TickUs;
};
