// The default presentation chain; see the header.
#include "gfx/GxSwapChain.h"

// Takes the present parameters of the current screen mode and creates no GL object, so it always
// reports success.
bool GxSwapChain::AttachDefault()
{
    ReleaseAll();
    SetType(OBJTYPE_SWAPCHAIN);
    m_PresentParameters = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    m_Width = m_PresentParameters.width;
    m_Height = m_PresentParameters.height;
    m_IsDefault = true;
    SetViewportRect(nullptr);
    return FinishCreation(true);
}

void GxSwapChain::ClearResource()
{
    // Margins are cleared as well, so a re-attached chain starts without margins.
    m_PresentParameters = {};
    m_Width = m_Height = 0;
    m_IsDefault = false;
    m_Margin = {};
    m_Viewport = {};
}

void GxSwapChain::OnResetDevice()
{
    // Only the default chain follows the screen mode after a reset. Margins are kept and the
    // viewport is recomputed from them, which discards any custom viewport.
    if (!m_IsDefault) return;
    m_PresentParameters = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    m_Width = m_PresentParameters.width;
    m_Height = m_PresentParameters.height;
    SetViewportRect(nullptr);
}

void GxSwapChain::SetMargin(const GxRect& margin)
{
    m_Margin = margin;
    SetViewportRect(nullptr);
}

void GxSwapChain::SetViewportRect(const GxRect* rect)
{
    // Margins inset each edge; 1280x720 with a margin of 10 on every side gives {10, 10, 1270,
    // 710}.
    m_Viewport = rect ? *rect
                      : GxRect{m_Margin.left, m_Margin.top, m_Width - m_Margin.right, m_Height - m_Margin.bottom};
}
