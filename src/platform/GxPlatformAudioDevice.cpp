#include "platform/GxPlatformAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {

struct DeviceState {
    SDL_AudioDeviceID id = 0;
    GxPlatformAudioCallback callback = nullptr;
    void* user = nullptr;
    uint32_t bufferFrames = 0;
};

DeviceState g_Device;

void SDLCALL OnAudio(void* userdata, Uint8* stream, int length)
{
    auto* state = static_cast<DeviceState*>(userdata);
    state->callback(state->user, reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints every failed device probe on standard error; a
// machine without sound shows the player a screenful of them, while the
// device log already says the game plays silently. SDL loads the library by
// name, so the same copy is loaded first and told to keep quiet; it stays
// loaded, as SDL's copy would.
void SilenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (!alsa) {
        return;
    }
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaError);
    }
    dlclose(alsa);
}

}  // namespace

bool GxPlatformAudioDeviceOpen(uint32_t rate, GxPlatformAudioCallback callback, void* user)
{
    GxPlatformAudioDeviceClose();
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    g_Device.callback = callback;
    g_Device.user = user;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(rate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = OnAudio;
    wanted.userdata = &g_Device;
    SDL_AudioSpec obtained{};
    g_Device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (g_Device.id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_Device.bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(g_Device.id, 0);
    return true;
}

void GxPlatformAudioDeviceClose()
{
    if (g_Device.id != 0) {
        SDL_CloseAudioDevice(g_Device.id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_Device = DeviceState();
}

std::string GxPlatformAudioDeviceDriver()
{
    const char* name = g_Device.id != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

uint32_t GxPlatformAudioDeviceBufferFrames()
{
    return g_Device.bufferFrames;
}
