// The millisecond clock of fades, one-shot timing and cache use times. It is
// the platform's monotonic clock unless a test replaces it.
#pragma once

#include <cstdint>

using GxSoundClockFunction = uint32_t (*)();

uint32_t GxSoundNowMs();
// Null restores the platform clock.
void GxSoundSetClock(GxSoundClockFunction clock);
