// The render targets the core creates after the device: two screen-sized
// render textures ("GlobalRenderTexture0"), their depth-stencil surface
// ("GlobalDepthStencil") and two system-memory surfaces. The first render texture is the capture target of scene captures.
// The graphics system holds them. Nothing draws through the system-memory
// surfaces at start-up, so each is made when first asked for: two
// screen-sized surfaces written full of zeros cost every start-up some
// 6 MB and a few tens of milliseconds of page faults.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/GxSurface.h"
#include "gfx/GxTexture.h"

class GxGlobalRenderTargets {
public:
    bool Create();
    void Release();
    GxTexture* GetRenderTexture(int index);
    GxSurface* GetDepthStencil() { return &m_DepthStencil; }
    // Null outside 0 and 1, before Create and when the surface cannot be made.
    GxSurface* GetSystemSurface(int index);

    // Draws that follow go into the capture texture until EndCapture, which
    // also copies the captured picture to the texture's memory.
    bool BeginCapture();
    bool EndCapture();

private:
    std::array<GxTexture, 2> m_RenderTextures;
    std::array<GxSurface, 2> m_SystemSurfaces;
    GxSurface m_DepthStencil;
    // The back buffer's size from Create; 0 while nothing is created.
    int m_Width = 0;
    int m_Height = 0;
};
