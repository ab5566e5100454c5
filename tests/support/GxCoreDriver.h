// Drives a started core the way a player or an input file would: events are
// queued for the next frame and go through the window system's queue, the
// platform translation and the core's dispatch, then whole frames run
// through the core's one frame entry. Screen tests use it to click, press
// keys, step and photograph their screen in process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GxImage.h"
#include "platform/GxScriptedEventSource.h"

class GxCore;

class GxCoreDriver {
public:
    explicit GxCoreDriver(GxCore& core) : m_Core(core) {}

    // Runs `frames` whole frames.
    void Step(int frames = 1);
    // Runs frames up to and including frame `frame`.
    void StepTo(int64_t frame);

    // Each queues events for the next frame; a key or click releases one
    // frame after it presses.
    void Key(uint32_t virtualKey);
    void KeyDown(uint32_t virtualKey);
    void KeyUp(uint32_t virtualKey);
    void Move(float x, float y);
    void Click(float x, float y, GxMouseButton button = GxMouseButton::Left);
    void Wheel(int notches);
    void Close();
    // Queues the events of an input file's text; false (with `error` as
    // "name:line: message") when a line is bad.
    bool AddInput(std::string_view text, std::string& error);

    // What the player sees now; false on a display without pixels.
    bool Screenshot(GxImage& image);

private:
    int64_t NextFrame() const;
    void Queue(GxScriptedEvent event);

    GxCore& m_Core;
    GxScriptedEventSource m_Events;
};
