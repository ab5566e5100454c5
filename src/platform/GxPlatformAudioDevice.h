// The audio output device: 44.1 kHz 16-bit stereo pulled from a callback on
// the device's own thread. The engine's mixer fills it; nothing else here.
#pragma once

#include <cstdint>
#include <string>

using GxPlatformAudioCallback = void (*)(void* user, int16_t* out, uint32_t frames);

// False when no device can be opened (the caller then plays silently).
bool GxPlatformAudioDeviceOpen(uint32_t rate, GxPlatformAudioCallback callback, void* user);
void GxPlatformAudioDeviceClose();
// The driver's name and the obtained buffer size, for the device log.
std::string GxPlatformAudioDeviceDriver();
uint32_t GxPlatformAudioDeviceBufferFrames();
