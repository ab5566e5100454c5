// The runtime's random generator: the classic linear congruential sequence
// of the C library that games were tuned against, so shakes and other
// random effects draw the same numbers from the same seed on every platform.
#pragma once

#include <cstdint>

class GxRandom {
public:
    static constexpr int kMax = 32767;

    explicit GxRandom(uint32_t seed = 1) : m_State(seed) {}
    void Seed(uint32_t seed) { m_State = seed; }
    // 0..kMax.
    int Next()
    {
        m_State = m_State * 214013u + 2531011u;
        return static_cast<int>((m_State >> 16) & 0x7FFF);
    }

private:
    uint32_t m_State;
};

// The process-wide generator (main thread only); seeded at start-up.
void GxSeedRand(uint32_t seed);
int GxRand();
