// SDL window and OpenGL context creation, kept apart from the device so that
// nothing above the platform layer sees SDL.
#include "platform/GxPlatformWindow.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/GxString.h"
#include "platform/GxPlatformDisplayLoss.h"

namespace {

// True only when the variable exists and is not the empty string.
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
    // RTLD_NOLOAD only takes another reference to a driver that is already mapped and never loads
    // one, and RTLD_NODELETE keeps it mapped after the last dlclose; returning 0 keeps the walk
    // going over every module.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// Decoration thickness on each side, in pixels; all zero means none is known.
struct Frame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The decorations the window manager gave the window; none without one.
Frame FrameOf(SDL_Window* window)
{
    Frame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
        return {};
    }
    return frame;
}

SDL_Rect UsableBounds(int display)
{
    SDL_Rect bounds{};
    // A failed or empty usable area falls back to the display's whole bounds.
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        SDL_GetDisplayBounds(display, &bounds);
    }
    return bounds;
}

// The display holding `rect`'s centre; -1 when none does.
int DisplayHolding(const SDL_Rect& rect)
{
    const SDL_Point centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) {
            return display;
        }
    }
    return -1;
}

}  // namespace

bool GxPlatformDisplayAvailable()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

bool GxPlatformWindow::Create(std::u16string_view title, int width, int height, bool hidden)
{
    // Destroy runs first so a second Create starts clean, and m_VideoStarted matches each
    // successful video start with one quit.
    Destroy();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "GxPlatformWindow: SDL video start failed: %s\n", SDL_GetError());
        return false;
    }
    m_VideoStarted = true;
    // GL attributes are read when the window and its context are made, so they must come first.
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
    // Shown only once it fits, so the window manager places it once.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    const std::string utf8 = GxUtf16ToUtf8(title);
    m_Window = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_Window) {
        std::fprintf(stderr, "GxPlatformWindow: window creation failed: %s\n", SDL_GetError());
        Destroy();
        return false;
    }
    m_FullScreen = false;
    GxPlatformWatchDisplayLoss(m_Window);
    if (!hidden) {
        SDL_ShowWindow(m_Window);
        // Fitted with centring forced, so a window larger than the usable area is shrunk and the
        // first placement is the centred one.
        FitUsableArea(true);
    }
    return true;
}

void GxPlatformWindow::FitUsableArea(bool centre)
{
    // A negative display index, which signals failure, falls back to display 0.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    const SDL_Rect usable = UsableBounds(display);
    const Frame frame = FrameOf(m_Window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    const int roomWidth = usable.w - frame.left - frame.right;
    const int roomHeight = usable.h - frame.top - frame.bottom;
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) {
        return;
    }
    // Example: a usable area of 1280 x 720 with a 30-pixel title bar leaves 1280 x 690; a 1024 x
    // 768 window gets scale min(1, 1.25, 0.898) = 0.898 and becomes 920 x 690, centred at x = left
    // + 180.
    const double scale = std::min({1.0, static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height});
    if (scale < 1.0) {
        width = static_cast<int>(width * scale);
        height = static_cast<int>(height * scale);
        SDL_SetWindowSize(m_Window, width, height);
        centre = true;
    }
    const int left = usable.x + frame.left;
    const int top = usable.y + frame.top;
    int x = left + (roomWidth - width) / 2;
    int y = top + (roomHeight - height) / 2;
    if (!centre) {
        SDL_GetWindowPosition(m_Window, &x, &y);
        // Scaling keeps width and height within the room, so each clamp's lower bound never
        // exceeds its upper one.
        x = std::clamp(x, left, left + roomWidth - width);
        y = std::clamp(y, top, top + roomHeight - height);
    }
    SDL_SetWindowPosition(m_Window, x, y);
}

void GxPlatformWindow::Destroy()
{
    // The context goes before the window it is bound to, and video stops last.
    DestroyContext();
    if (m_Window) {
        GxPlatformDestroyWindow(m_Window);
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
    // The driver is pinned right after the context is made, since making it is what maps the
    // driver.
    KeepGLDriverLoaded();
    return SDL_GL_MakeCurrent(m_Window, m_Context) == 0;
}

void GxPlatformWindow::DestroyContext()
{
    if (m_Context) {
        // The context is released from the current thread before deletion so no deleted context
        // stays current.
        SDL_GL_MakeCurrent(m_Window, nullptr);
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
}

bool GxPlatformWindow::SetSwapInterval(int interval)
{
    // Example: 2 becomes 1, and 0 or any negative value becomes 0.
    return SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0) == 0;
}

void GxPlatformWindow::Swap()
{
    if (m_Window) SDL_GL_SwapWindow(m_Window);
}

bool GxPlatformWindow::SetFullScreen(bool fullScreen)
{
    if (!m_Window) return false;
    if (fullScreen == m_FullScreen) return true;
    if (fullScreen) {
        // Recorded while m_FullScreen is still false, so GetPlacement reads the live window rather
        // than the stored copy.
        GetPlacement(m_Windowed);
    }
    // On failure the state flag stays as it was, though the saved placement has already been
    // refreshed.
    if (SDL_SetWindowFullscreen(m_Window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return false;
    }
    m_FullScreen = fullScreen;
    if (!fullScreen) {
        // Restored only after the flag clears, so later GetPlacement calls read the window again.
        RestorePlacement(m_Windowed);
    }
    return true;
}

bool GxPlatformWindow::GetPlacement(GxWindowPlacement& placement) const
{
    if (!m_Window) return false;
    // In full screen the window has the desktop's size, so the place saved on entering full screen
    // is returned instead.
    if (m_FullScreen) {
        placement = m_Windowed;
        return true;
    }
    placement.maximized = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_GetWindowPosition(m_Window, &placement.x, &placement.y);
    SDL_GetWindowSize(m_Window, &placement.width, &placement.height);
    // Under a window manager SDL reports where the client area is but puts
    // the decorated frame where it is told: the frame's place is what brings
    // the window back to the same spot (else it creeps at every start).
    const Frame frame = FrameOf(m_Window);
    // Example: a client area at (100, 130) under a 30-pixel title bar gives (100, 100).
    placement.x -= frame.left;
    placement.y -= frame.top;
    return true;
}

void GxPlatformWindow::RestorePlacement(const GxWindowPlacement& placement)
{
    // A placement with no size is ignored, which leaves the window as it is.
    if (!m_Window || placement.width <= 0 || placement.height <= 0) return;
    // Leaving the maximized state first lets the stored size take effect.
    SDL_RestoreWindow(m_Window);
    SDL_SetWindowSize(m_Window, placement.width, placement.height);
    // The rectangle joins the frame's position with the client size; only its centre decides
    // whether a display holds it.
    const SDL_Rect rect{placement.x, placement.y, placement.width, placement.height};
    const bool onADisplay = DisplayHolding(rect) >= 0;
    if (onADisplay) {
        SDL_SetWindowPosition(m_Window, placement.x, placement.y);
    }
    // A placement on a display is only pulled inside that display's usable area; one that is off
    // every display is centred on the display the window is now on.
    FitUsableArea(!onADisplay);
    if (placement.maximized) {
        // Maximized last, once size and place have been applied.
        SDL_MaximizeWindow(m_Window);
    }
}

void GxPlatformWindow::SetTitle(std::u16string_view title)
{
    if (m_Window) SDL_SetWindowTitle(m_Window, GxUtf16ToUtf8(title).c_str());
}

void GxPlatformWindow::GetDrawableSize(int& width, int& height) const
{
    // Both are zero without a window.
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
    // Only display 0 is read; both sizes and the rate become 0 when SDL cannot read its mode.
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
        // Modes SDL fails to describe are skipped, so the list may be shorter than the count.
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        modes.push_back({mode.w, mode.h, mode.refresh_rate, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
    }
    return modes;
}
