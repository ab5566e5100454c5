#include "sound/GxSoundOutput.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/GxPlatformAudioDevice.h"
#include "platform/GxPlatformClock.h"
#include "sound/GxSoundMixer.h"

namespace {

constexpr auto kPumpPeriod = std::chrono::milliseconds(5);

std::atomic<bool> g_PumpRunning{false};
std::thread g_Pump;
bool g_HasDevice = false;

void PullFromMixer(void* user, int16_t* out, uint32_t frames)
{
    static_cast<GxSoundMixer*>(user)->Mix(out, frames);
}

void Pump()
{
    GxSoundMixer& mixer = GxSoundGetMixer();
    const uint64_t startMicroseconds = GxPlatformNowMicroseconds();
    const uint64_t startFrames = mixer.GetMixedFrames();
    std::vector<int16_t> scratch;
    while (g_PumpRunning.load()) {
        const uint64_t elapsed = GxPlatformNowMicroseconds() - startMicroseconds;
        const uint64_t due = elapsed * GxSoundMixer::kRate / 1000000;
        const uint64_t mixed = mixer.GetMixedFrames() - startFrames;
        if (due > mixed) {
            const auto frames = static_cast<uint32_t>(due - mixed);
            scratch.resize(static_cast<size_t>(frames) * 2);
            mixer.Mix(scratch.data(), frames);
        }
        std::this_thread::sleep_for(kPumpPeriod);
    }
}

}  // namespace

bool GxSoundOutputStart()
{
    GxSoundOutputStop();
    g_HasDevice = GxPlatformAudioDeviceOpen(GxSoundMixer::kRate, PullFromMixer, &GxSoundGetMixer());
    if (!g_HasDevice) {
        g_PumpRunning = true;
        g_Pump = std::thread(Pump);
    }
    return g_HasDevice;
}

void GxSoundOutputStop()
{
    if (g_HasDevice) {
        GxPlatformAudioDeviceClose();
        g_HasDevice = false;
    }
    g_PumpRunning = false;
    if (g_Pump.joinable()) {
        g_Pump.join();
    }
}

bool GxSoundOutputHasDevice()
{
    return g_HasDevice;
}
