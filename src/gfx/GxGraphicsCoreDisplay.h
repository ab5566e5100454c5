// The application core's window and graphics on the real device: an SDL
// window with an OpenGL context, the device, the global render targets with
// scene capture, screen modes and reading back what the screen shows.
#pragma once

#include <string_view>

#include "gfx/GxCoreDisplay.h"
#include "gfx/GxGraphicsSystem.h"
#include "platform/GxPlatformWindow.h"

class GxGraphicsCoreDisplay : public GxCoreDisplay {
public:
    ~GxGraphicsCoreDisplay() override { Shutdown(); }

    bool CreateWindow(std::u16string_view title, int width, int height, bool hidden) override;
    bool InitializeGraphics() override;
    void Shutdown() override;
    void ClearBackBuffer(uint32_t argb) override;
    void BeginFrame() override;
    void Present() override;
    void BeginCapture() override;
    void EndCapture() override;
    bool ChangeScreenMode(int mode) override;
    int GetScreenMode() const override;
    void SetCaption(std::u16string_view caption) override;
    void GetWindowSize(int& width, int& height) const override;
    bool GetWindowPlacement(GxWindowPlacement& placement) const override;
    void RestoreWindowPlacement(const GxWindowPlacement& placement) override;
    bool CaptureScreen(std::vector<uint32_t>& argb, int& width, int& height) override;

    GxGraphicsSystem& GetGraphics() { return m_Graphics; }
    GxGraphicsSystem* GetGraphicsSystem() override { return &m_Graphics; }

private:
    GxPlatformWindow m_Window;
    // After the window: the device lives in it.
    GxGraphicsSystem m_Graphics;
    bool m_GraphicsStarted = false;
    bool m_Hidden = false;
};
