#include "platform/GxPlatformDisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/GxLog.h"

namespace {

// GLXBadDrawable among the GLX extension's error codes.
constexpr int kGlxBadDrawable = 2;

std::atomic<bool> g_WindowLost{false};
XErrorHandler g_PreviousErrorHandler = nullptr;
std::function<void()> g_WriteFiles;
// The GLX extension's code for a drawable that does not exist; -1 without GLX.
int g_GlxBadDrawableCode = -1;

bool IsGoneWindowError(const XErrorEvent& error)
{
    return error.error_code == BadWindow || error.error_code == BadDrawable ||
           error.error_code == g_GlxBadDrawableCode;
}

// Errors about a window or drawable that no longer exists mean the window was
// destroyed from outside (the software GL's image puts and swaps meet it
// first): the game ends in order. Any other error goes where it went before.
int OnXError(Display* display, XErrorEvent* error)
{
    if (IsGoneWindowError(*error)) {
        if (!g_WindowLost.exchange(true)) {
            ErrorLog(u"Error/ウインドウが外部から破棄されました(X error %d, request %d)\n", error->error_code,
                     error->request_code);
        }
        return 0;
    }
    return g_PreviousErrorHandler ? g_PreviousErrorHandler(display, error) : 0;
}

// The X library ends the process when this returns; the files go first.
int OnXIOError(Display*)
{
    ErrorLog(u"Error/X サーバーとの接続が失われました\n");
    std::fputs("gxengine: the connection to the X server was lost; the player's files are written before exit\n",
               stderr);
    if (g_WriteFiles) {
        std::exchange(g_WriteFiles, nullptr)();
    }
    std::_Exit(1);
}

// Null unless the window is on an X display.
Display* X11DisplayOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display : nullptr;
}

}  // namespace

void GxPlatformWatchDisplayLoss(SDL_Window* window)
{
    Display* x11 = X11DisplayOf(window);
    if (!x11) {
        return;
    }
    int major = 0;
    int firstEvent = 0;
    int firstError = 0;
    g_GlxBadDrawableCode = XQueryExtension(x11, "GLX", &major, &firstEvent, &firstError) ? firstError + kGlxBadDrawable : -1;
    g_WindowLost = false;
    XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) {
        g_PreviousErrorHandler = previous;
    }
    XSetIOErrorHandler(OnXIOError);
}

void GxPlatformSetDisplayLostWriter(std::function<void()> writeFiles)
{
    g_WriteFiles = std::move(writeFiles);
}

bool GxPlatformIsWindowLost()
{
    return g_WindowLost;
}

void GxPlatformDestroyWindow(SDL_Window* window)
{
    Display* x11 = X11DisplayOf(window);
    SDL_DestroyWindow(window);
    if (x11) {
        XSync(x11, False);
    }
}
