// The window system's events turned into the engine's terms: Windows
// virtual-key codes and key-state bits, window-pixel mouse positions, wheel
// notches of 120. Held buttons and modifier keys are followed from the events
// themselves, so an event means the same whether a person or a script made it.
// A window manager's close arrives as a window close followed at once by
// SDL_QUIT (SDL quits on the last window's close); that SDL_QUIT belongs to
// the close and is dropped, so only a quit of its own (a signal) ends the game
// without asking. A window destroyed from outside ends it the same way.
#pragma once

#include <cstdint>

#include "platform/GxEventSource.h"

union SDL_Event;

class GxSdlEventSource : public GxEventSource {
public:
    bool Poll(GxPlatformEvent& event) override;

private:
    bool Translate(const SDL_Event& sdl, GxPlatformEvent& event);
    bool TranslateKey(const SDL_Event& sdl, GxPlatformEvent& event);
    bool TranslateButton(const SDL_Event& sdl, GxPlatformEvent& event);
    void TrackModifier(uint32_t virtualKey, int scancode, bool down);
    uint32_t KeyState() const;

    // SDL_BUTTON_* masks of the buttons held.
    uint32_t m_HeldButtons = 0;
    // One bit per left/right shift, control and alt key held.
    uint32_t m_HeldModifiers = 0;
    // The last event taken was a window close.
    bool m_AfterClose = false;
    // A window destroyed from outside has been turned into a quit.
    bool m_WindowLossTold = false;
};
