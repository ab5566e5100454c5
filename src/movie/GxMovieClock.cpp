/*
 * Supplies the real-time movie clock: platform microseconds, sound leading, no waiting for
 * pictures.
 */
#include "movie/GxMovieClock.h"

#include "platform/GxPlatformClock.h"

GxMovieClock GxMovieRealTimeClock()
{
    return {[] { return static_cast<int64_t>(GxPlatformNowMicroseconds()); }, true, false};
}
