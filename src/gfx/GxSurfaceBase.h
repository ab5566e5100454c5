// What every picture resource (surface or texture) answers: its format,
// pool and sizes, and how it becomes a render target.
#pragma once

#include <cstdint>

#include "gfx/GxD3DResourceBase.h"

class GxSurfaceBase : public GxD3DResourceBase {
public:
    virtual bool SetAsRenderTarget(int index) = 0;
    virtual uint32_t GetFormat() const = 0;
    virtual uint32_t GetPool() const = 0;
    // The real (storage) size.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The size asked for or the picture's size.
    virtual int GetImageWidth() const = 0;
    virtual int GetImageHeight() const = 0;
    // The GL texture holding the pixels on the GPU, 0 when there is none.
    virtual unsigned GetGLTexture() const { return 0; }
    // The GL renderbuffer of a depth-stencil surface, 0 for anything else.
    virtual unsigned GetDepthBuffer() const { return 0; }
};
