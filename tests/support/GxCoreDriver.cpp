/*
 * Feeds scripted input to a GxCore and runs its frames. Each input helper stamps an event with the
 * frame after the core's current count and adds it to m_Events, which RunFrame receives every
 * frame. Step and StepTo advance the core, and Screenshot copies the display's pixels.
 */
#include "support/GxCoreDriver.h"

#include "app/GxCore.h"
#include "gfx/GxCoreDisplay.h"
#include "platform/GxInputScript.h"

void GxCoreDriver::Step(int frames)
{
    // Stops early once the core asks to quit, so fewer frames may run than requested.
    for (int i = 0; i < frames && !m_Core.IsQuitRequested(); ++i) {
        m_Core.RunFrame(m_Events);
    }
}

void GxCoreDriver::StepTo(int64_t frame)
{
    // Runs the difference from the current count; at frame 10, StepTo(12) runs 2 frames, and a
    // frame already passed gives zero or a negative count, so nothing runs.
    Step(static_cast<int>(frame - m_Core.GetFrameCount()));
}

int64_t GxCoreDriver::NextFrame() const
{
    // The next frame Step will run.
    return m_Core.GetFrameCount() + 1;
}

void GxCoreDriver::Queue(GxScriptedEvent event)
{
    m_Events.Add(event);
}

void GxCoreDriver::KeyDown(uint32_t virtualKey)
{
    GxScriptedEvent event{NextFrame(), GxScriptedEvent::Kind::KeyDown};
    event.virtualKey = virtualKey;
    Queue(event);
}

void GxCoreDriver::KeyUp(uint32_t virtualKey)
{
    GxScriptedEvent event{NextFrame(), GxScriptedEvent::Kind::KeyUp};
    event.virtualKey = virtualKey;
    Queue(event);
}

void GxCoreDriver::Key(uint32_t virtualKey)
{
    KeyDown(virtualKey);
    // The release is stamped one frame after the press.
    GxScriptedEvent release{NextFrame() + 1, GxScriptedEvent::Kind::KeyUp};
    release.virtualKey = virtualKey;
    Queue(release);
}

void GxCoreDriver::Move(float x, float y)
{
    GxScriptedEvent event{NextFrame(), GxScriptedEvent::Kind::MouseMove};
    event.x = x;
    event.y = y;
    Queue(event);
}

void GxCoreDriver::Click(float x, float y, GxMouseButton button)
{
    // A move to the same point is queued for the same frame as the press.
    Move(x, y);
    GxScriptedEvent press{NextFrame(), GxScriptedEvent::Kind::ButtonDown};
    press.button = button;
    press.x = x;
    press.y = y;
    Queue(press);
    press.kind = GxScriptedEvent::Kind::ButtonUp;
    // The same event reused as the release one frame later, with the same button and position.
    ++press.frame;
    Queue(press);
}

void GxCoreDriver::Wheel(int notches)
{
    GxScriptedEvent event{NextFrame(), GxScriptedEvent::Kind::Wheel};
    event.notches = notches;
    Queue(event);
}

void GxCoreDriver::Close()
{
    Queue({NextFrame(), GxScriptedEvent::Kind::Close});
}

bool GxCoreDriver::AddInput(std::string_view text, std::string& error)
{
    std::vector<GxScriptedEvent> events;
    // The name "input" begins each error message.
    if (!GxParseInputScript(text, "input", events, error)) {
        return false;
    }
    for (const GxScriptedEvent& event : events) {
        Queue(event);
    }
    return true;
}

bool GxCoreDriver::Screenshot(GxImage& image)
{
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    // When the display cannot capture, image is left untouched.
    if (!m_Core.GetDisplay()->CaptureScreen(pixels, width, height)) {
        return false;
    }
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.pixels = std::move(pixels);
    return true;
}
