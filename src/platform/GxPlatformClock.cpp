/*
 * Both clocks read the steady clock, so neither jumps when the wall clock is set.
 */
#include "platform/GxPlatformClock.h"

#include <chrono>

uint64_t GxPlatformNowMicroseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t GxPlatformNowMilliseconds()
{
    // Truncating to 32 bits makes the count wrap about every 49.7 days.
    return static_cast<uint32_t>(GxPlatformNowMicroseconds() / 1000);
}
