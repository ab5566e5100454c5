/*
 * Start tries the platform device with PullFromMixer as its callback; failing that, it starts a
 * pump thread that mixes into scratch and throws the samples away. Stop closes whichever side is
 * running, and Start calls it first, so a restart never leaves two pullers.
 */
#include "sound/GxSoundOutput.h"

#include <chrono>
#include <vector>

#include "platform/GxPlatformAudioDevice.h"
#include "platform/GxPlatformClock.h"
#include "sound/GxSoundMixer.h"

namespace {

constexpr auto kPumpPeriod = std::chrono::milliseconds(5);

void PullFromMixer(void* user, int16_t* out, uint32_t frames)
{
    static_cast<GxSoundMixer*>(user)->Mix(out, frames);
}

}  // namespace

void GxSoundOutput::Pump()
{
    const uint64_t startMicroseconds = GxPlatformNowMicroseconds();
    const uint64_t startFrames = m_Mixer.GetMixedFrames();
    std::vector<int16_t> scratch;
    while (m_PumpRunning.load()) {
        const uint64_t elapsed = GxPlatformNowMicroseconds() - startMicroseconds;
        // Frames owed since the pump began: 10 ms elapsed gives 441 at 44.1 kHz. Because it counts
        // from the mixer's running total, any other mixing since the start also counts toward it.
        const uint64_t due = elapsed * GxSoundMixer::kRate / 1000000;
        const uint64_t mixed = m_Mixer.GetMixedFrames() - startFrames;
        if (due > mixed) {
            const auto frames = static_cast<uint32_t>(due - mixed);
            scratch.resize(static_cast<size_t>(frames) * 2);
            m_Mixer.Mix(scratch.data(), frames);
        }
        std::this_thread::sleep_for(kPumpPeriod);
    }
}

bool GxSoundOutput::Start()
{
    Stop();
    m_HasDevice = GxPlatformAudioDeviceOpen(GxSoundMixer::kRate, PullFromMixer, &m_Mixer);
    if (!m_HasDevice) {
        m_PumpRunning = true;
        m_Pump = std::thread(&GxSoundOutput::Pump, this);
    }
    return m_HasDevice;
}

void GxSoundOutput::Stop()
{
    if (m_HasDevice) {
        GxPlatformAudioDeviceClose();
        m_HasDevice = false;
    }
    m_PumpRunning = false;
    if (m_Pump.joinable()) {
        m_Pump.join();
    }
}
