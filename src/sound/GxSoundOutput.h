// Connects a mixer to the world: the audio device pulls mixed samples when
// one opens; otherwise a pump thread pulls them in real time from the
// engine's clock and discards them, so playback positions, fades and the
// ends of sounds behave the same without a device.
#pragma once

#include <atomic>
#include <thread>

#include "base/GxObjectNotCopyable.h"

class GxSoundMixer;

class GxSoundOutput : GxObjectNotCopyable {
public:
    // Nothing pulls from `mixer` until Start; it must outlive the output.
    explicit GxSoundOutput(GxSoundMixer& mixer) : m_Mixer(mixer) {}
    ~GxSoundOutput() { Stop(); }

    // True when a device opened; false means the silent pump runs instead.
    bool Start();
    // Nothing pulls from the mixer any more once this returns.
    void Stop();
    bool HasDevice() const { return m_HasDevice; }

private:
    void Pump();

    GxSoundMixer& m_Mixer;
    std::atomic<bool> m_PumpRunning{false};
    std::thread m_Pump;
    bool m_HasDevice = false;
};
