// The global render targets and scene capture; see the header.
#include "gfx/GxGlobalRenderTargets.h"

#include <array>
#include <memory>

#include "gfx/GxGraphics.h"
#include "gfx/GxSurface.h"
#include "gfx/GxTexture.h"

namespace {

struct GlobalTargets {
    std::array<GxTexture, 2> renderTextures;
    std::array<GxSurface, 2> systemSurfaces;
    GxSurface depthStencil;
    std::vector<uint8_t> thumbnail;
};

GlobalTargets& Targets()
{
    static GlobalTargets targets;
    return targets;
}

}  // namespace

bool GxGlobalRenderTargets::Create()
{
    GlobalTargets& t = Targets();
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    bool ok = true;
    for (GxSurface& surface : t.systemSurfaces) ok = surface.CreateSystemMemory(u"", pp.width, pp.height, kGxFmtX8R8G8B8) && ok;
    for (GxTexture& texture : t.renderTextures)
        ok = texture.CreateRenderTarget(u"GlobalRenderTexture0", pp.width, pp.height, kGxFmtA8R8G8B8) && ok;
    ok = ok && t.depthStencil.CreateDepthStencil(u"GlobalDepthStencil", t.renderTextures[0].GetWidth(),
                                                 t.renderTextures[0].GetHeight(), 0);
    t.thumbnail.assign(static_cast<size_t>(pp.width / 8) * (pp.height / 8) * 4, 0);
    if (!ok) Release();
    return ok;
}

void GxGlobalRenderTargets::Release()
{
    GlobalTargets& t = Targets();
    for (GxTexture& texture : t.renderTextures) texture.ReleaseAll();
    for (GxSurface& surface : t.systemSurfaces) surface.ReleaseAll();
    t.depthStencil.ReleaseAll();
    t.thumbnail.clear();
}

GxTexture* GxGlobalRenderTargets::GetRenderTexture(int index)
{
    if (index < 0 || index > 1) return nullptr;
    return &Targets().renderTextures[static_cast<size_t>(index)];
}

GxSurface* GxGlobalRenderTargets::GetDepthStencil()
{
    return &Targets().depthStencil;
}

GxSurface* GxGlobalRenderTargets::GetSystemSurface(int index)
{
    if (index < 0 || index > 1) return nullptr;
    return &Targets().systemSurfaces[static_cast<size_t>(index)];
}

std::vector<uint8_t>& GxGlobalRenderTargets::GetThumbnailBuffer()
{
    return Targets().thumbnail;
}

bool GxGlobalRenderTargets::BeginCapture()
{
    GlobalTargets& t = Targets();
    if (t.renderTextures[0].GetType() == OBJTYPE_NONE) return false;
    GxGraphics::SetCapturing(true);
    return GxGraphics::PushRenderTarget(0, &t.renderTextures[0], &t.depthStencil, nullptr);
}

bool GxGlobalRenderTargets::EndCapture()
{
    GlobalTargets& t = Targets();
    const bool popped = GxGraphics::PopRenderTarget(0);
    const bool transferred = t.renderTextures[0].TransferRenderTargetToMemory();
    GxGraphics::SetCapturing(false);
    return popped && transferred;
}
