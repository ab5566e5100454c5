/*
 * Keeps scripted events sorted by frame, with m_Next marking the first one not yet played.
 * BeginFrame pushes every due event into SDL's queue, where the base class's Poll reads them back.
 * Push remembers the pointer position, the held keys and the held buttons between events, so
 * motion state, key repeat and the wheel's position match what real input would carry.
 */
#include "platform/GxScriptedEventSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Any other button is sent as the left one.
uint8_t SdlButtonOf(GxMouseButton button)
{
    switch (button) {
    case GxMouseButton::Right: return SDL_BUTTON_RIGHT;
    case GxMouseButton::Middle: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_LEFT;
    }
}

Sint32 ToWindow(float virtualUnits, float offset, float scale)
{
    // Virtual units go to window pixels through the placement's scale and offset, rounded to the
    // nearest pixel.
    return static_cast<Sint32>(std::lround(offset + virtualUnits * scale));
}

}  // namespace

GxScriptedEventSource::GxScriptedEventSource()
{
    // The queue exists without a window too, so tests on the null display
    // deliver their input the same way.
    m_EventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

GxScriptedEventSource::~GxScriptedEventSource()
{
    // Quits only what the constructor started, which keeps SDL's init and quit counts paired.
    if (m_EventsStarted) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

bool GxScriptedEventSource::Add(const GxScriptedEvent& event)
{
    // Because m_BegunFrame starts at 0, frames 0 and below are refused even before the first frame
    // begins.
    if (event.frame <= m_BegunFrame) {
        return false;
    }
    // After the events already queued for the same frame, so they keep the
    // order they were given in.
    const auto position = std::upper_bound(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(),
                                           event.frame,
                                           [](int64_t frame, const GxScriptedEvent& queued) { return frame < queued.frame; });
    // The insertion point is never before m_Next, so the index of the next unplayed event stays
    // valid. Example: with frames 3, 5, 5, 7 queued, a new 5 lands between the second 5 and the 7.
    m_Events.insert(position, event);
    return true;
}

void GxScriptedEventSource::BeginFrame(int64_t frame, const GxVirtualScreenPlacement& placement)
{
    m_BegunFrame = frame;
    // Every event at or before this frame goes out, including events for frames that were skipped.
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame) {
        Push(m_Events[m_Next++], placement);
    }
}

void GxScriptedEventSource::Push(const GxScriptedEvent& event, const GxVirtualScreenPlacement& placement)
{
    using Kind = GxScriptedEvent::Kind;
    SDL_Event sdl{};
    // Keys and the wheel act wherever the mouse was left.
    if (event.kind == Kind::MouseMove || event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp) {
        m_MouseX = event.x;
        m_MouseY = event.y;
    }
    const Sint32 x = ToWindow(m_MouseX, placement.left, placement.scaleX);
    const Sint32 y = ToWindow(m_MouseY, placement.top, placement.scaleY);
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const bool down = event.kind == Kind::KeyDown;
        const int scancode = GxPlatformScancodeOf(event.virtualKey);
        sdl.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        sdl.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        sdl.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        sdl.key.keysym.sym = SDL_GetKeyFromScancode(sdl.key.keysym.scancode);
        // A second press without a release is the keyboard's auto-repeat.
        sdl.key.repeat = down && m_HeldScancodes.count(scancode) ? 1 : 0;
        down ? static_cast<void>(m_HeldScancodes.insert(scancode)) : static_cast<void>(m_HeldScancodes.erase(scancode));
        break;
    }
    case Kind::MouseMove:
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.x = x;
        sdl.motion.y = y;
        // Motion carries the buttons held by earlier scripted presses.
        sdl.motion.state = m_HeldButtons;
        break;
    case Kind::ButtonDown:
    case Kind::ButtonUp: {
        const bool down = event.kind == Kind::ButtonDown;
        sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.button = SdlButtonOf(event.button);
        sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // Every press counts as a single click.
        sdl.button.clicks = 1;
        sdl.button.x = x;
        sdl.button.y = y;
        const uint32_t mask = SDL_BUTTON(sdl.button.button);
        m_HeldButtons = down ? (m_HeldButtons | mask) : (m_HeldButtons & ~mask);
        break;
    }
    case Kind::Wheel:
        sdl.type = SDL_MOUSEWHEEL;
        sdl.wheel.y = event.notches;
        sdl.wheel.preciseY = static_cast<float>(event.notches);
        sdl.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        sdl.wheel.mouseX = x;
        sdl.wheel.mouseY = y;
        break;
    case Kind::Close: {
        // As SDL delivers a window manager's close of its only window.
        sdl.type = SDL_WINDOWEVENT;
        sdl.window.event = SDL_WINDOWEVENT_CLOSE;
        // The close goes first; Poll drops the quit that follows a close, so the game sees one
        // close request.
        SDL_PushEvent(&sdl);
        sdl = SDL_Event{};
        sdl.type = SDL_QUIT;
        break;
    }
    }
    SDL_PushEvent(&sdl);
}
