#include "platform/GxPlatformEvents.h"

#include <SDL.h>

#include "app/GxInputCodes.h"

namespace {

uint32_t ModifierState()
{
    const SDL_Keymod mods = SDL_GetModState();
    uint32_t state = 0;
    if (mods & KMOD_SHIFT) {
        state |= GxMK::kShift;
    }
    if (mods & KMOD_CTRL) {
        state |= GxMK::kControl;
    }
    return state;
}

uint32_t ButtonState(uint32_t sdlButtons)
{
    uint32_t state = ModifierState();
    if (sdlButtons & SDL_BUTTON_LMASK) {
        state |= GxMK::kLButton;
    }
    if (sdlButtons & SDL_BUTTON_RMASK) {
        state |= GxMK::kRButton;
    }
    if (sdlButtons & SDL_BUTTON_MMASK) {
        state |= GxMK::kMButton;
    }
    return state;
}

bool TranslateButton(uint8_t sdlButton, GxMouseButton& button)
{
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
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: event.type = GxPlatformEventType::CloseRequested; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = GxPlatformEventType::Activated; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: event.type = GxPlatformEventType::Deactivated; return true;
    case SDL_WINDOWEVENT_MOVED: event.type = GxPlatformEventType::WindowMoved; return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED: event.type = GxPlatformEventType::WindowResized; return true;
    default: return false;
    }
}

bool Translate(const SDL_Event& sdl, GxPlatformEvent& event)
{
    event = GxPlatformEvent{};
    switch (sdl.type) {
    case SDL_QUIT: event.type = GxPlatformEventType::Quit; return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(sdl.window, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool up = sdl.type == SDL_KEYUP;
        event.type = up ? GxPlatformEventType::KeyUp : GxPlatformEventType::KeyDown;
        event.virtualKey = GxPlatformVirtualKeyOf(sdl.key.keysym.scancode);
        event.keyMessageFlags = GxKeyMessageFlags(up, sdl.key.repeat != 0);
        return event.virtualKey != 0;
    }
    case SDL_MOUSEMOTION:
        event.type = GxPlatformEventType::MouseMove;
        ToDrawable(sdl.motion.windowID, sdl.motion.x, sdl.motion.y, event);
        event.keyState = ButtonState(sdl.motion.state);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!TranslateButton(sdl.button.button, event.button)) {
            return false;
        }
        event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? GxPlatformEventType::ButtonDown : GxPlatformEventType::ButtonUp;
        ToDrawable(sdl.button.windowID, sdl.button.x, sdl.button.y, event);
        event.keyState = ButtonState(SDL_GetMouseState(nullptr, nullptr));
        return true;
    case SDL_MOUSEWHEEL: {
        event.type = GxPlatformEventType::Wheel;
        const int notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        event.wheelDelta = notches * kGxWheelDelta;
        int x = 0, y = 0;
        event.keyState = ButtonState(SDL_GetMouseState(&x, &y));
        ToDrawable(sdl.wheel.windowID, x, y, event);
        return notches != 0;
    }
    default: return false;
    }
}

}  // namespace

bool GxPlatformPollEvent(GxPlatformEvent& event)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        return false;
    }
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (Translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

void GxPlatformCaptureMouse(bool capture)
{
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}
