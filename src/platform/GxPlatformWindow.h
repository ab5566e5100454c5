// The one SDL window with its OpenGL 3.3 core context. Kept small so the
// application core can adopt it: create (hidden for headless runs), make the
// context current, swap, switch full screen, and re-create the context when
// the graphics device rebuilds its resources. The window takes any size the
// player gives it (the picture is letterboxed into it), full screen covers
// the desktop in its own mode, and the first window fits the desktop's
// usable area.
#pragma once

#include <string_view>
#include <vector>

#include "base/GxObjectNotCopyable.h"
#include "platform/GxWindowPlacement.h"

struct SDL_Window;

struct GxPlatformDisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    int bitsPerPixel = 0;
};

// True when a window can be opened: an X or Wayland display is named, or a
// video driver was chosen by hand (SDL_VIDEODRIVER, e.g. offscreen).
bool GxPlatformDisplayAvailable();

class GxPlatformWindow : GxObjectNotCopyable {
public:
    GxPlatformWindow() = default;
    ~GxPlatformWindow() { Destroy(); }

    // A hidden window still has a complete default framebuffer under the
    // offscreen driver, which is what tests and headless runs draw into.
    bool Create(std::u16string_view title, int width, int height, bool hidden);
    void Destroy();

    bool CreateContext();
    void DestroyContext();
    bool HasContext() const { return m_Context != nullptr; }

    // 0 immediate, n = every n-th vertical blank (SDL knows only 0 and 1;
    // larger intervals are kept as 1).
    bool SetSwapInterval(int interval);
    void Swap();
    // Full screen is the desktop's own mode; leaving it gives the window its
    // size and place back.
    bool SetFullScreen(bool fullScreen);
    // The window's size and place out of full screen; false without a window.
    bool GetPlacement(GxWindowPlacement& placement) const;
    // Puts the window where the player left it, kept inside the usable area
    // of a display it overlaps (centred on the first display when it overlaps
    // none).
    void RestorePlacement(const GxWindowPlacement& placement);
    void SetTitle(std::u16string_view title);
    void GetDrawableSize(int& width, int& height) const;
    void GetClientSize(int& width, int& height) const;
    void GetDesktopSize(int& width, int& height, int& refreshRate) const;
    // The full-screen modes of the first display.
    std::vector<GxPlatformDisplayMode> GetDisplayModes() const;

    SDL_Window* GetNativeWindow() const { return m_Window; }

private:
    // Shrinks the window, keeping its aspect, until it and its decorations
    // fit the usable area of its display, and centres it there when it had
    // to shrink or `centre` asks; otherwise only moves it inside that area.
    void FitUsableArea(bool centre);

    SDL_Window* m_Window = nullptr;
    // The window's place before it went full screen.
    GxWindowPlacement m_Windowed;
    bool m_FullScreen = false;
    void* m_Context = nullptr;
    bool m_VideoStarted = false;
};
