/*
 * Turns SDL events into engine events one at a time: Poll drains SDL's queue until an event
 * translates. The translators keep track of held modifiers and mouse buttons, so each mouse event
 * carries a key-state mask, and mouse positions are scaled from window pixels to drawable pixels.
 * A lost window is reported once as a quit, Alt+Return becomes a full-screen toggle, and an SDL
 * quit that comes straight after a window close is dropped.
 */
#include "platform/GxSdlEventSource.h"

#include <SDL.h>

#include "platform/GxInputCodes.h"
#include "platform/GxPlatformDisplayLoss.h"

namespace {

// Left and right are tracked apart, so releasing one Shift while the other stays down still
// reports Shift.
enum HeldModifier : uint32_t {
    kLeftShift = 1,
    kRightShift = 2,
    kLeftControl = 4,
    kRightControl = 8,
    kLeftAlt = 16,
    kRightAlt = 32,
};

bool ButtonOf(uint8_t sdlButton, GxMouseButton& button)
{
    // Other buttons, such as side buttons, are not translated and their events are dropped.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = GxMouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = GxMouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = GxMouseButton::Middle; return true;
    default: return false;
    }
}

// SDL reports window coordinates; the engine maps drawable pixels, which
// differ on high-density displays.
void ToDrawable(Uint32 windowId, int x, int y, GxPlatformEvent& event)
{
    // Example: an 800 x 600 window with a 1600 x 1200 drawable gives scale 2, so (10, 20) becomes
    // (20, 40); any zero size keeps scale 1.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (w > 0 && h > 0 && dw > 0 && dh > 0) {
            scaleX = static_cast<float>(dw) / static_cast<float>(w);
            scaleY = static_cast<float>(dh) / static_cast<float>(h);
        }
    }
    event.x = static_cast<float>(x) * scaleX;
    event.y = static_cast<float>(y) * scaleY;
}

bool TranslateWindowEvent(const SDL_WindowEvent& window, GxPlatformEvent& event)
{
    // Other window events return false, and Poll moves on to the next event.
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: event.type = GxPlatformEventType::CloseRequested; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = GxPlatformEventType::Activated; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: event.type = GxPlatformEventType::Deactivated; return true;
    case SDL_WINDOWEVENT_MOVED: event.type = GxPlatformEventType::WindowMoved; return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED: event.type = GxPlatformEventType::WindowResized; return true;
    default: return false;
    }
}

}  // namespace

bool GxSdlEventSource::Poll(GxPlatformEvent& event)
{
    // Without the events subsystem, SDL's queue is left alone and nothing is reported.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        return false;
    }
    if (GxPlatformIsWindowLost() && !m_WindowLossTold) {
        // Nothing can be shown any more: the game ends as after a quit.
        m_WindowLossTold = true;
        event = GxPlatformEvent{};
        event.type = GxPlatformEventType::Quit;
        return true;
    }
    SDL_Event sdl;
    // Events that do not translate are consumed and skipped.
    while (SDL_PollEvent(&sdl)) {
        const bool afterClose = m_AfterClose;
        // m_AfterClose lasts across calls, so a quit read at the start of one Poll is still
        // dropped when the close was read by the previous call.
        m_AfterClose = sdl.type == SDL_WINDOWEVENT && sdl.window.event == SDL_WINDOWEVENT_CLOSE;
        if (sdl.type == SDL_QUIT && afterClose) {
            continue;
        }
        if (Translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

uint32_t GxSdlEventSource::KeyState() const
{
    // Alt is tracked but never reported in this mask.
    uint32_t state = 0;
    if (m_HeldModifiers & (kLeftShift | kRightShift)) {
        state |= GxMK::kShift;
    }
    if (m_HeldModifiers & (kLeftControl | kRightControl)) {
        state |= GxMK::kControl;
    }
    if (m_HeldButtons & SDL_BUTTON_LMASK) {
        state |= GxMK::kLButton;
    }
    if (m_HeldButtons & SDL_BUTTON_RMASK) {
        state |= GxMK::kRButton;
    }
    if (m_HeldButtons & SDL_BUTTON_MMASK) {
        state |= GxMK::kMButton;
    }
    return state;
}

void GxSdlEventSource::TrackModifier(uint32_t virtualKey, int scancode, bool down)
{
    uint32_t bit = 0;
    if (virtualKey == GxVK::kShift) {
        bit = scancode == SDL_SCANCODE_RSHIFT ? kRightShift : kLeftShift;
    } else if (virtualKey == GxVK::kControl) {
        bit = scancode == SDL_SCANCODE_RCTRL ? kRightControl : kLeftControl;
    } else if (virtualKey == GxVK::kMenu) {
        bit = scancode == SDL_SCANCODE_RALT ? kRightAlt : kLeftAlt;
    }
    // Keys other than the three modifiers give bit 0 and change nothing.
    m_HeldModifiers = down ? (m_HeldModifiers | bit) : (m_HeldModifiers & ~bit);
}

bool GxSdlEventSource::TranslateKey(const SDL_Event& sdl, GxPlatformEvent& event)
{
    const bool up = sdl.type == SDL_KEYUP;
    event.type = up ? GxPlatformEventType::KeyUp : GxPlatformEventType::KeyDown;
    event.virtualKey = GxPlatformVirtualKeyOf(sdl.key.keysym.scancode);
    event.keyMessageFlags = GxKeyMessageFlags(up, sdl.key.repeat != 0);
    // Tracked before the Alt+Return check, so a held Alt is already recorded when Return arrives.
    TrackModifier(event.virtualKey, sdl.key.keysym.scancode, !up);
    if (event.virtualKey == GxVK::kReturn && (m_HeldModifiers & (kLeftAlt | kRightAlt))) {
        // One switch per press; the held key's repeats and its release go nowhere.
        if (up || sdl.key.repeat != 0) {
            return false;
        }
        event = GxPlatformEvent{};
        event.type = GxPlatformEventType::ToggleFullScreen;
    }
    // Keys without a virtual code are dropped.
    return event.virtualKey != 0 || event.type == GxPlatformEventType::ToggleFullScreen;
}

bool GxSdlEventSource::TranslateButton(const SDL_Event& sdl, GxPlatformEvent& event)
{
    if (!ButtonOf(sdl.button.button, event.button)) {
        return false;
    }
    const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
    const uint32_t mask = SDL_BUTTON(sdl.button.button);
    m_HeldButtons = down ? (m_HeldButtons | mask) : (m_HeldButtons & ~mask);
    event.type = down ? GxPlatformEventType::ButtonDown : GxPlatformEventType::ButtonUp;
    ToDrawable(sdl.button.windowID, sdl.button.x, sdl.button.y, event);
    // Read after the held mask changes, so a press includes its own button and a release no longer
    // does.
    event.keyState = KeyState();
    return true;
}

bool GxSdlEventSource::Translate(const SDL_Event& sdl, GxPlatformEvent& event)
{
    // Cleared first so no field from an earlier event carries into this one.
    event = GxPlatformEvent{};
    switch (sdl.type) {
    case SDL_QUIT: event.type = GxPlatformEventType::Quit; return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(sdl.window, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(sdl, event);
    case SDL_MOUSEMOTION:
        event.type = GxPlatformEventType::MouseMove;
        ToDrawable(sdl.motion.windowID, sdl.motion.x, sdl.motion.y, event);
        event.keyState = KeyState();
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButton(sdl, event);
    case SDL_MOUSEWHEEL: {
        event.type = GxPlatformEventType::Wheel;
        // Flipped reports are negated to the normal direction, and each notch scales by
        // kGxWheelDelta.
        const int notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        event.wheelDelta = notches * kGxWheelDelta;
        event.keyState = KeyState();
        ToDrawable(sdl.wheel.windowID, sdl.wheel.mouseX, sdl.wheel.mouseY, event);
        // Purely horizontal scrolls give zero notches and are dropped.
        return notches != 0;
    }
    default: return false;
    }
}
