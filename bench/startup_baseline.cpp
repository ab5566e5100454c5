// The floor under the engine's start-up: a bare program that brings up what
// gxengine brings up before its first frame (SDL video, audio and game
// controllers, a 1024 x 768 window with an OpenGL 3.3 core context loaded
// through libepoxy), clears, presents once and exits. It asks SDL for the
// same things in the same way as the platform layer, so timing both whole
// processes side by side (scripts/bench-startup.sh) shows what the engine
// adds. `--headless` picks the drivers gxengine's --headless picks.
// It calls SDL directly on purpose: linking the engine library would bring
// in the very costs it is there to measure against.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kAudioRate = 44100;

int Fail(const char* what)
{
    std::fprintf(stderr, "gxbench_startup_baseline: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

void SDLCALL Silence(void*, Uint8* stream, int length)
{
    std::memset(stream, 0, static_cast<size_t>(length));
}

SDL_AudioDeviceID OpenAudio()
{
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Silence;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
    }
    return device;
}

void SetContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    if (headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The platform layer's order: the window and context, then controllers,
    // then the sound device.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Fail("SDL video start");
    }
    SetContextAttributes();
    const Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = SDL_CreateWindow("startup baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, flags);
    if (!window) {
        return Fail("window");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        return Fail("OpenGL 3.3 core context");
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const SDL_AudioDeviceID audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? OpenAudio() : 0;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    if (audio != 0) {
        SDL_CloseAudioDevice(audio);
    }
    SDL_Quit();
    return 0;
}
