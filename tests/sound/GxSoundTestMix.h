// Pulling a sound system's output into memory the way a device would, for
// tests that check what is heard rather than what is requested.
#pragma once

#include <cstdint>
#include <vector>

class GxSoundSystem;

// `frames` stereo frames in device-sized pulls; before each pull every
// channel's fill thread has answered the previous one's notifications, so
// the result does not depend on thread timing.
std::vector<int16_t> GxTestMix(GxSoundSystem& sound, uint32_t frames);
