// Connects the mixer to the world: the audio device pulls mixed samples when
// one opens; otherwise a pump thread pulls them in real time from the
// engine's clock and discards them, so playback positions, fades and the
// ends of sounds behave the same without a device.
#pragma once

#include <string>

// True when a device opened; false means the silent pump runs instead.
bool GxSoundOutputStart();
void GxSoundOutputStop();
bool GxSoundOutputHasDevice();
