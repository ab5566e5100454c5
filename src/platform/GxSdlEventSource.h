// The window system's events turned into the engine's terms: Windows
// virtual-key codes and key-state bits, window-pixel mouse positions, wheel
// notches of 120. Held buttons and modifier keys are followed from the events
// themselves, so an event means the same whether a person or a script made it.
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
    // One bit per left/right shift and control key held.
    uint32_t m_HeldModifiers = 0;
};
