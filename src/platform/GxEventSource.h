// Where the core's frame loop takes its input from. A person's window events
// and a scripted run's timed events come through the same interface, so the
// core has one frame entry for players, `--input` runs and tests.
#pragma once

#include <cstdint>

#include "platform/GxPlatformEvents.h"

// Where the virtual screen sits in the window: window pixel =
// offset + virtual unit × scale. Scripted input uses it to place the mouse
// where a person would have put it.
struct GxVirtualScreenPlacement {
    float left = 0.0f;
    float top = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

class GxEventSource {
public:
    virtual ~GxEventSource() = default;

    // Called at the start of every frame, numbered from 1, before the
    // frame's events are taken.
    virtual void BeginFrame(int64_t frame, const GxVirtualScreenPlacement& placement) {}
    // Takes the next waiting event; false when none is waiting.
    virtual bool Poll(GxPlatformEvent& event) = 0;
};
