// The global render targets and scene capture; see the header.
#include "gfx/GxGlobalRenderTargets.h"

#include "gfx/GxGraphics.h"

// Sizes everything from the present parameters of the current screen mode. Both render textures
// are attempted even after one fails, because the call comes before `&& ok`.
bool GxGlobalRenderTargets::Create()
{
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    m_Width = pp.width;
    m_Height = pp.height;
    bool ok = true;
    for (GxTexture& texture : m_RenderTextures)
        ok = texture.CreateRenderTarget(u"GlobalRenderTexture0", pp.width, pp.height, kGxFmtA8R8G8B8) && ok;
    // The depth-stencil is tried only if both textures succeeded, and takes the first texture's
    // actual size. Any failure releases whatever was made.
    ok = ok && m_DepthStencil.CreateDepthStencil(u"GlobalDepthStencil", m_RenderTextures[0].GetWidth(),
                                                 m_RenderTextures[0].GetHeight(), 0);
    if (!ok) Release();
    return ok;
}

void GxGlobalRenderTargets::Release()
{
    for (GxTexture& texture : m_RenderTextures) texture.ReleaseAll();
    for (GxSurface& surface : m_SystemSurfaces) surface.ReleaseAll();
    m_DepthStencil.ReleaseAll();
    // Zero size marks nothing created, which makes GetSystemSurface return null until Create runs
    // again.
    m_Width = m_Height = 0;
}

GxTexture* GxGlobalRenderTargets::GetRenderTexture(int index)
{
    if (index < 0 || index > 1) return nullptr;
    return &m_RenderTextures[static_cast<size_t>(index)];
}

GxSurface* GxGlobalRenderTargets::GetSystemSurface(int index)
{
    if (index < 0 || index > 1 || m_Width == 0) return nullptr;
    GxSurface& surface = m_SystemSurfaces[static_cast<size_t>(index)];
    // A surface of type OBJTYPE_NONE has not been made yet. It is created here at the Create size,
    // so only surfaces that are asked for cost memory.
    if (surface.GetType() == OBJTYPE_NONE && !surface.CreateSystemMemory(u"", m_Width, m_Height, kGxFmtX8R8G8B8)) {
        return nullptr;
    }
    return &surface;
}

bool GxGlobalRenderTargets::BeginCapture()
{
    // Fails when Create has not made the capture texture.
    if (m_RenderTextures[0].GetType() == OBJTYPE_NONE) return false;
    GxGraphics::SetCapturing(true);
    return GxGraphics::PushRenderTarget(0, &m_RenderTextures[0], &m_DepthStencil, nullptr);
}

bool GxGlobalRenderTargets::EndCapture()
{
    // Pops and transfers even if the other step fails, and clears the capturing flag either way,
    // so a failed end still leaves capture off.
    const bool popped = GxGraphics::PopRenderTarget(0);
    const bool transferred = m_RenderTextures[0].TransferRenderTargetToMemory();
    GxGraphics::SetCapturing(false);
    return popped && transferred;
}
