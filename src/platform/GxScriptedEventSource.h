// Timed input for repeatable runs: events tied to frame numbers are handed to
// the window system's queue at the start of their frame and come back through
// the same translation as a person's, so key codes, capture, letterbox
// mapping and the listener order behave exactly as at the keyboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/GxSdlEventSource.h"

struct GxScriptedEvent {
    enum class Kind { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, Wheel, Close };

    int64_t frame = 1;
    Kind kind = Kind::KeyDown;
    uint32_t virtualKey = 0;
    GxMouseButton button = GxMouseButton::Left;
    // Virtual-screen units.
    float x = 0.0f;
    float y = 0.0f;
    // Wheel notches, positive away from the user.
    int notches = 0;
};

class GxScriptedEventSource : public GxSdlEventSource {
public:
    GxScriptedEventSource();
    ~GxScriptedEventSource() override;
    GxScriptedEventSource(const GxScriptedEventSource&) = delete;
    GxScriptedEventSource& operator=(const GxScriptedEventSource&) = delete;

    // Queues an event after those already queued for its frame; false (and
    // nothing queued) when its frame has already begun.
    bool Add(const GxScriptedEvent& event);
    void BeginFrame(int64_t frame, const GxVirtualScreenPlacement& placement) override;

private:
    void Push(const GxScriptedEvent& event, const GxVirtualScreenPlacement& placement);

    std::vector<GxScriptedEvent> m_Events;
    size_t m_Next = 0;
    int64_t m_BegunFrame = 0;
    std::set<int> m_HeldScancodes;
    uint32_t m_HeldButtons = 0;
    float m_MouseX = 0.0f;
    float m_MouseY = 0.0f;
    bool m_EventsStarted = false;
};
