/*
 * Backs the system clock with the platform's microsecond counter and the standard library's thread
 * sleep and yield.
 */
#include "app/GxFrameClock.h"

#include <chrono>
#include <thread>

#include "platform/GxPlatformClock.h"

int64_t GxSystemFrameClock::NowUs()
{
    return static_cast<int64_t>(GxPlatformNowMicroseconds());
}

void GxSystemFrameClock::SleepMs(int64_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GxSystemFrameClock::Yield()
{
    std::this_thread::yield();
}
