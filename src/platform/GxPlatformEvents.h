// Window-system events turned into the engine's terms: Windows virtual-key
// codes and key-state bits, window-pixel mouse positions, wheel notches of
// 120. The core maps them onto the task tree's listener calls; the event
// sources (GxEventSource.h) make them.
#pragma once

#include <cstdint>

enum class GxPlatformEventType {
    None,
    Quit,
    CloseRequested,
    Activated,
    Deactivated,
    WindowMoved,
    WindowResized,
    KeyDown,
    KeyUp,
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    // Alt+Enter, which the desktop keeps for itself as Windows does: the
    // window goes to or from full screen and the game never sees the keys.
    ToggleFullScreen,
};

enum class GxMouseButton { Left, Right, Middle };

struct GxPlatformEvent {
    GxPlatformEventType type = GxPlatformEventType::None;
    uint32_t virtualKey = 0;
    uint32_t keyMessageFlags = 0;
    GxMouseButton button = GxMouseButton::Left;
    // Window pixels (drawable coordinates).
    float x = 0.0f;
    float y = 0.0f;
    int wheelDelta = 0;
    // MK_ bits of the buttons and modifier keys held.
    uint32_t keyState = 0;
};

// Holds the mouse while a button is down so the release arrives even
// outside the window.
void GxPlatformCaptureMouse(bool capture);
// The Windows virtual-key code of an SDL scancode, 0 when it has none.
uint32_t GxPlatformVirtualKeyOf(int scancode);
// The scancode a virtual-key code comes from, 0 when no key gives it.
int GxPlatformScancodeOf(uint32_t virtualKey);
