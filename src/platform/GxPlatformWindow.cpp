// SDL window and OpenGL context creation, kept apart from the device so that
// nothing above the platform layer sees SDL.
#include "platform/GxPlatformWindow.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/GxString.h"

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// The GL driver comes with the first context and would go with the last,
// though it keeps some allocations until the process ends. Keeping it mapped
// spares reloading it when a device reset makes a new context, and lets leak
// checkers name the driver's allocations instead of an unknown module.
void KeepGLDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace

bool GxPlatformDisplayAvailable()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

bool GxPlatformWindow::Create(std::u16string_view title, int width, int height, bool hidden)
{
    Destroy();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "GxPlatformWindow: SDL video start failed: %s\n", SDL_GetError());
        return false;
    }
    m_VideoStarted = true;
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
    Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    const std::string utf8 = GxUtf16ToUtf8(title);
    m_Window = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_Window) {
        std::fprintf(stderr, "GxPlatformWindow: window creation failed: %s\n", SDL_GetError());
        Destroy();
        return false;
    }
    return true;
}

void GxPlatformWindow::Destroy()
{
    DestroyContext();
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
    }
    if (m_VideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_VideoStarted = false;
    }
}

bool GxPlatformWindow::CreateContext()
{
    if (!m_Window) return false;
    DestroyContext();
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) {
        std::fprintf(stderr, "GxPlatformWindow: OpenGL 3.3 context creation failed: %s\n", SDL_GetError());
        return false;
    }
    KeepGLDriverLoaded();
    return SDL_GL_MakeCurrent(m_Window, m_Context) == 0;
}

void GxPlatformWindow::DestroyContext()
{
    if (m_Context) {
        SDL_GL_MakeCurrent(m_Window, nullptr);
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
}

bool GxPlatformWindow::SetSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0) == 0;
}

void GxPlatformWindow::Swap()
{
    if (m_Window) SDL_GL_SwapWindow(m_Window);
}

bool GxPlatformWindow::SetFullScreen(bool fullScreen)
{
    if (!m_Window) return false;
    return SDL_SetWindowFullscreen(m_Window, fullScreen ? SDL_WINDOW_FULLSCREEN : 0) == 0;
}

void GxPlatformWindow::SetClientSize(int width, int height)
{
    if (!m_Window) return;
    SDL_SetWindowSize(m_Window, width, height);
    SDL_SetWindowPosition(m_Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void GxPlatformWindow::SetTitle(std::u16string_view title)
{
    if (m_Window) SDL_SetWindowTitle(m_Window, GxUtf16ToUtf8(title).c_str());
}

void GxPlatformWindow::GetDrawableSize(int& width, int& height) const
{
    width = height = 0;
    if (m_Window) SDL_GL_GetDrawableSize(m_Window, &width, &height);
}

void GxPlatformWindow::GetClientSize(int& width, int& height) const
{
    width = height = 0;
    if (m_Window) SDL_GetWindowSize(m_Window, &width, &height);
}

void GxPlatformWindow::GetDesktopSize(int& width, int& height, int& refreshRate) const
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        width = height = refreshRate = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
    refreshRate = mode.refresh_rate;
}

std::vector<GxPlatformDisplayMode> GxPlatformWindow::GetDisplayModes() const
{
    std::vector<GxPlatformDisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        modes.push_back({mode.w, mode.h, mode.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
    }
    return modes;
}
