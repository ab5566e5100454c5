// What the task tree asks of the application that runs it. The core is the
// host; a test can be one, or run a tree without any.
#pragma once

class GxTaskHost {
public:
    virtual ~GxTaskHost() = default;
    // Renders the current screen into the capture texture, the picture a
    // screen fades from when the next one starts.
    virtual void CaptureScene() = 0;
    // Asks the window to close as its close button does, at the start of
    // the next main-loop pass; the tree's close query decides as for the
    // button.
    virtual void PostCloseRequest() = 0;
    // With catch-up off, a slow frame is not followed by extra updates: one
    // update per frame, whatever the time.
    virtual void SetFrameCatchUp(bool enabled) = 0;
    // Forgets the time since the last frame, so a long piece of work (a
    // movie starting) is not followed by catch-up updates.
    virtual void ResetFrameTimer() = 0;
};
