/*
 * Shows the caption and text in an SDL message box only when an X11 or Wayland display is set and
 * the SDL video driver is not offscreen or dummy. Without a display, or when SDL fails to show the
 * box, it prints one "[caption] text" line to standard error instead.
 */
#include "platform/GxPlatformMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/GxString.h"

namespace {

bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts the same as an unset one.
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void GxPlatformShowMessageBox(std::u16string_view caption, std::u16string_view text)
{
    const std::string title = GxUtf16ToUtf8(caption);
    const std::string body = GxUtf16ToUtf8(text);
    if (HasDisplay() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), body.c_str(), nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), body.c_str());
}
