// The OpenGL side of the graphics device: turns cached device states into GL
// state, binds render targets, clears, reads pixels back and owns the quad
// batch. The back buffer is a texture of the back-buffer size that present
// copies (scaled and turned the right way up) into the window, so every
// target, the back buffer included, is top-down and independent of the
// window's size. Only GxGraphics talks to it.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/GxGraphicsTypes.h"
#include "gfx/GxQuadBatch.h"

class GxStateCache;

struct GxGLLimits {
    int maxTextureSize = 4096;
    int maxDrawBuffers = 1;
    int maxColorAttachments = 1;
    int maxTextureUnits = 8;
    int maxRenderbufferSize = 4096;
    int maxViewportWidth = 4096;
    int maxViewportHeight = 4096;
    bool s3tc = false;
};

class GxGLDevice {
public:
    bool Create(int backBufferWidth, int backBufferHeight);
    void Destroy();
    bool IsCreated() const { return m_Created; }
    const GxGLLimits& GetLimits() const { return m_Limits; }

    void ApplyRenderState(uint32_t state, const GxStateCache& cache);
    void ApplyStageState(uint32_t stage, uint32_t state, const GxStateCache& cache);
    void ApplySamplerState(uint32_t sampler, uint32_t state, const GxStateCache& cache);

    void DrawFan(const GxVertex* vertices, int count, unsigned texture) { m_Batch.AddFan(vertices, count, texture); }
    void Flush() { m_Batch.Flush(); }
    GxQuadBatch& GetBatch() { return m_Batch; }

    // Index 0 with texture 0 binds the back buffer.
    bool BindColorTarget(int index, unsigned texture, int width, int height);
    // 0 = the back buffer's depth-stencil buffer.
    bool BindDepthTarget(unsigned renderbuffer);
    bool IsBackBufferTarget() const { return m_BackBufferTarget; }
    int GetBackBufferWidth() const { return m_BackBufferWidth; }
    int GetBackBufferHeight() const { return m_BackBufferHeight; }
    // Copies the back buffer's source rectangle (whole when null) into the
    // window framebuffer's destination rectangle (whole when null).
    void PresentToWindow(int windowWidth, int windowHeight, const GxRect* source, const GxRect* destination);
    int GetTargetWidth() const { return m_TargetWidth; }
    int GetTargetHeight() const { return m_TargetHeight; }

    // The rectangle is in target pixels, top-down; drawing outside it is cut.
    void SetClipRect(const GxRect& rect);
    void Clear(uint32_t flags, GxColor color, float z, uint32_t stencil, const GxRect* rects, int rectCount);
    // Rows come back top-down as 32-bit BGRA words, whatever the target.
    bool ReadPixels(const GxRect& rect, uint32_t* destination);

    // Copies a rectangle between two textures (scaled, point or linear).
    bool BlitTexture(unsigned source, const GxRect& sourceRect, unsigned destination, const GxRect& destinationRect,
                     bool linear);

    uint64_t GetStateChanges() const { return m_StateChanges; }

private:
    void ApplyBlend(const GxStateCache& cache);
    void ApplyCulling();
    void SetScissor(const GxRect& rect);
    void UpdateTargetShaderState();
    bool CreateBackBuffer(int width, int height);
    void UpdateDrawBuffers();

    bool m_Created = false;
    GxGLLimits m_Limits;
    GxQuadBatch m_Batch;
    unsigned m_Framebuffer = 0;
    unsigned m_BackFramebuffer = 0;
    unsigned m_BlitFramebuffers[2] = {0, 0};
    unsigned m_BackTexture = 0;
    unsigned m_BackDepth = 0;
    int m_BackBufferWidth = 0;
    int m_BackBufferHeight = 0;
    unsigned m_Sampler = 0;
    std::vector<unsigned> m_ColorAttachments;
    unsigned m_DepthAttachment = 0;
    bool m_BackBufferTarget = true;
    int m_TargetWidth = 1;
    int m_TargetHeight = 1;
    GxRect m_ClipRect;
    uint32_t m_CullMode = kGxCullNone;
    uint64_t m_StateChanges = 0;
};
