// The render targets the core creates after the device: two screen-sized
// render textures ("GlobalRenderTexture0"), their depth-stencil surface
// ("GlobalDepthStencil"), two system-memory surfaces and the save thumbnail
// buffer. The first render texture is the capture target of scene captures.
#pragma once

#include <cstdint>
#include <vector>

class GxTexture;
class GxSurface;

class GxGlobalRenderTargets {
public:
    static bool Create();
    static void Release();
    static GxTexture* GetRenderTexture(int index);
    static GxSurface* GetDepthStencil();
    static GxSurface* GetSystemSurface(int index);
    // (back-buffer width / 8) x (back-buffer height / 8) x 4 bytes.
    static std::vector<uint8_t>& GetThumbnailBuffer();

    // Draws that follow go into the capture texture until EndCapture, which
    // also copies the captured picture to the texture's memory.
    static bool BeginCapture();
    static bool EndCapture();
};
