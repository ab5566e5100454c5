// A presentation chain: the back buffer with its depth-stencil buffer, its
// size, margins and viewport. On OpenGL the engine has one, the window's.
#pragma once

#include "gfx/GxD3DResourceBase.h"
#include "gfx/GxGraphics.h"

class GxSwapChain : public GxD3DResourceBase {
public:
    GxSwapChain() = default;
    ~GxSwapChain() override { ReleaseAll(); }

    void OnResetDevice() override;
    // Wraps the device's own back buffer.
    bool AttachDefault();
    const GxPresentParameters& GetPresentParameters() const { return m_PresentParameters; }
    uint32_t GetBackBufferFormat() const { return m_PresentParameters.format; }
    uint32_t GetDepthStencilFormat() const { return m_PresentParameters.depthStencilFormat; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool IsDefault() const { return m_IsDefault; }
    void SetMargin(const GxRect& margin);
    // Null restores the default: the size less the margins.
    void SetViewportRect(const GxRect* rect);
    const GxRect& GetViewportRect() const { return m_Viewport; }

protected:
    void ClearResource() override;

private:
    GxPresentParameters m_PresentParameters;
    int m_Width = 0;
    int m_Height = 0;
    bool m_IsDefault = false;
    GxRect m_Margin;
    GxRect m_Viewport;
};
