/*
 * A process-wide atomic function pointer lets a test replace the millisecond clock; when it is
 * null, the platform clock is read.
 */
#include "sound/GxSoundClock.h"

#include <atomic>

#include "platform/GxPlatformClock.h"

namespace {

std::atomic<GxSoundClockFunction> g_Clock{nullptr};

}  // namespace

uint32_t GxSoundNowMs()
{
    const GxSoundClockFunction clock = g_Clock.load();
    return clock ? clock() : GxPlatformNowMilliseconds();
}

void GxSoundSetClock(GxSoundClockFunction clock)
{
    g_Clock.store(clock);
}
