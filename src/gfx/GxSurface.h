// Surfaces: plain pictures in memory (default, scratch and system-memory
// pools), depth-stencil buffers and render-target surfaces. Surfaces keep
// their exact size; they are never rounded to powers of two.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/GxSurfaceBase.h"

// One class covers memory surfaces, depth-stencil buffers and render targets. The type decides
// whether m_Memory, m_Texture or m_DepthBuffer holds the pixels.
class GxSurface : public GxSurfaceBase {
public:
    GxSurface() = default;
    ~GxSurface() override;

    void OnLostDevice() override;
    void OnResetDevice() override;
    // Storage width x height x bytes per pixel of the format.
    uint32_t GetMemorySize() const override;

    bool SetAsRenderTarget(int index) override;
    uint32_t GetFormat() const override { return m_Format; }
    uint32_t GetPool() const override { return m_Pool; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    // Always equal to GetWidth and GetHeight here, since CreateMemory sets both from the same
    // arguments.
    int GetImageWidth() const override { return m_ImageWidth; }
    int GetImageHeight() const override { return m_ImageHeight; }
    unsigned GetGLTexture() const override { return m_Texture; }
    unsigned GetDepthBuffer() const override { return m_DepthBuffer; }

    // Each Create releases earlier contents first and takes the device default when format is 0.
    // On failure it logs and returns false.
    bool CreateSurface(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateScratch(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateSystemMemory(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateDepthStencil(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateRenderTarget(std::u16string_view name, int width, int height, uint32_t format);
    // Sizes the scratch surface from the file's header and converts the decoded picture into the
    // requested format; filter is ignored.
    bool CreateScratchFromFile(std::u16string_view path, uint32_t format, uint32_t filter);

    // Memory surfaces only: rows of the surface's format.
    uint8_t* GetBits() { return m_Memory.empty() ? nullptr : m_Memory.data(); }
    const uint8_t* GetBits() const { return m_Memory.empty() ? nullptr : m_Memory.data(); }
    uint32_t GetPitch() const;
    bool StretchRectFrom(const GxRect* destination, const GxSurfaceBase* source, const GxRect* sourceRect, uint32_t filter);
    bool SaveToFile(std::u16string_view path);

protected:
    void ClearResource() override;

private:
    bool CreateMemory(std::u16string_view name, int type, uint32_t pool, int width, int height, uint32_t format,
                      std::u16string_view errorFormat);
    bool CreateDevice();

    // Pixel rows of plain surfaces; empty for depth-stencil and render-target surfaces.
    std::vector<uint8_t> m_Memory;
    unsigned m_Texture = 0;      // render-target surfaces
    unsigned m_DepthBuffer = 0;  // depth-stencil surfaces
    uint32_t m_Format = 0;
    // Scratch is also the pool ClearResource restores.
    uint32_t m_Pool = kGxPoolScratch;
    int m_Width = 0;
    int m_Height = 0;
    int m_ImageWidth = 0;
    int m_ImageHeight = 0;
};
