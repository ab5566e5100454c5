// Monotonic clocks. They replace the Windows multimedia timer, whose
// millisecond count wraps at 32 bits, and the frame pacer's microsecond count.
#pragma once

#include <cstdint>

uint64_t GxPlatformNowMicroseconds();
// Milliseconds since an arbitrary start, wrapping like timeGetTime.
uint32_t GxPlatformNowMilliseconds();
