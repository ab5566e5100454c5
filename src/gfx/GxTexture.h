// A texture: a picture of a known image size inside power-of-two storage.
// Texture coordinates are pixel positions divided by the storage size.
// Managed textures keep their pixels in memory in their own format (what
// LockRect hands out) and re-upload them whenever the GL context is
// re-created; render targets keep a memory copy that TransferRenderTarget-
// ToMemory fills and UpdateTexture sends back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GxTextureBase.h"

class GxTexture : public GxTextureBase {
public:
    GxTexture() = default;
    ~GxTexture() override;

    void OnLostDevice() override;
    void OnResetDevice() override;
    uint32_t GetMemorySize() const override;

    bool SetAsRenderTarget(int index) override;
    uint32_t GetFormat() const override { return m_Format; }
    uint32_t GetPool() const override { return m_Pool; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    int GetImageWidth() const override { return m_ImageWidth; }
    int GetImageHeight() const override { return m_ImageHeight; }
    unsigned GetGLTexture() const override { return m_Texture; }
    uint32_t GetMipLevels() const { return m_MipLevels; }
    GxColor GetColorKey() const { return m_ColorKey; }
    bool IsLocked() const { return m_Locked; }
    bool HasMemoryTexture() const { return m_Pool == kGxPoolDefault; }
    // The memory copy as it stands (a render target's last transfer), rows of
    // GetMemoryPitch bytes; null when empty.
    const uint8_t* GetMemoryBits() const { return m_Memory.empty() ? nullptr : m_Memory.data(); }
    uint32_t GetMemoryPitch() const;

    bool CreateTexture(std::u16string_view name, int width, int height, uint32_t format, uint32_t mipLevels);
    bool CreateTexture(std::string_view name, int width, int height, uint32_t format, uint32_t mipLevels);
    bool CreateRenderTarget(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateRenderTarget(std::string_view name, int width, int height, uint32_t format);
    bool CreateBufferedTexture(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateBufferedTexture(std::string_view name, int width, int height, uint32_t format);
    bool CreateFromFile(std::u16string_view path, uint32_t format, uint32_t mipLevels, GxColor colorKey, bool stretch);
    bool CreateFromFile(std::string_view path, uint32_t format, uint32_t mipLevels, GxColor colorKey, bool stretch);
    bool ReloadFromFile();
    bool CreateFromFileMultiBlend(std::u16string_view name, const std::vector<std::u16string>& paths, uint32_t format,
                                  uint32_t mipLevels);

    void Fill(GxColor color);
    void FillRect(const GxRect& rect, GxColor color);
    void FillRectUV(const GxRect& rect, GxColor color);
    void Scroll(int rows, GxColor color);
    bool StretchRectFrom(const GxRect* destination, const GxSurfaceBase* source, const GxRect* sourceRect, uint32_t filter);

    struct LockedRect {
        uint8_t* bits = nullptr;
        uint32_t pitch = 0;
        int width = 0;
        int height = 0;
        uint32_t format = 0;
    };
    bool LockRect(const GxRect* rect, LockedRect& locked, bool readOnly);
    bool UnlockRect();

    bool TransferRenderTargetToMemory();
    bool UpdateTexture();
    bool SaveToFile(std::u16string_view path);
    bool SaveToFile(std::string_view path);
    GxColor GetPixel(int x, int y);
    bool CopyFrom(GxTexture& source, const GxRect* sourceRect, int x, int y);

    // Storage for an image size: the next powers of two, square when asked.
    static void StorageSizeFor(int width, int height, int& storageWidth, int& storageHeight);

protected:
    void ClearResource() override;

private:
    bool CreateEmpty(std::u16string_view name, int type, uint32_t pool, int width, int height, uint32_t format,
                     uint32_t mipLevels, std::u16string_view errorFormat);
    bool BuildFromFile(std::u16string_view path, std::u16string_view errorFormat);
    bool UploadMemory(const GxRect& rect);
    bool CreateDeviceTexture();
    void LogFailure(std::u16string_view format, uint32_t code) const;
    uint8_t* MemoryAt(int x, int y);

    unsigned m_Texture = 0;             // m_pTexture
    std::vector<uint8_t> m_Memory;      // m_pMemoryTexture, or the managed copy
    uint32_t m_Format = 0;
    uint32_t m_Pool = kGxPoolScratch;
    int m_Width = 0;
    int m_Height = 0;
    int m_ImageWidth = 0;
    int m_ImageHeight = 0;
    uint32_t m_MipLevels = 0;
    GxColor m_ColorKey = 0;
    bool m_Stretch = true;
    bool m_Locked = false;
    bool m_LockReadOnly = false;
    GxRect m_LockedRect;
};
