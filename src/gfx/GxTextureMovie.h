// The texture a movie plays into: two textures of the same power-of-two
// storage, one shown (the front) while the next picture goes into the other,
// which then becomes the front. Texture coordinates are pixel positions over
// the storage size, so a movie smaller than its storage is drawn with the
// scale its player reports. The textures' contents are only ever pictures
// or the clear colour, so after a device rebuild both are made again in the
// clear colour until the next picture arrives.
// Everything here touches OpenGL and runs on the thread that owns the
// context; the lock keeps a picture's write and flip whole against drawing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/GxMutex.h"
#include "gfx/GxTextureBase.h"

class GxTextureMovie : public GxTextureBase {
public:
    static constexpr int kPositions = 2;

    GxTextureMovie() = default;
    ~GxTextureMovie() override;

    // Format 0 takes the render-target format. `dynamic` asks for the pool of
    // often-rewritten textures.
    bool Create(std::u16string_view name, int width, int height, uint32_t format, GxColor clearColor, bool dynamic);

    // Writes an opaque picture (top-down rows of ARGB words with alpha 255,
    // `pitch` bytes apart, as the decoder gives them) into the back texture, cut to the storage size, and makes it the front. False
    // (nothing changes) for a null picture or an empty texture.
    bool WriteFrame(const uint32_t* argb, int width, int height, uint32_t pitch);
    int GetFrontIndex() const;
    bool IsWritten(int position) const;
    GxColor GetClearColor() const { return m_ClearColor; }

    void OnLostDevice() override;
    void OnResetDevice() override;
    uint32_t GetMemorySize() const override;
    bool SetAsRenderTarget(int index) override { return false; }
    uint32_t GetFormat() const override { return m_Format; }
    uint32_t GetPool() const override { return m_Pool; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    int GetImageWidth() const override { return m_ImageWidth; }
    int GetImageHeight() const override { return m_ImageHeight; }
    // The front texture: drawing always shows the last whole picture.
    unsigned GetGLTexture() const override;

protected:
    void ClearResource() override;

private:
    // Both textures in the clear colour. Returns the position that could not
    // be made (with the device's code in `code`), or -1.
    int CreateTextures(uint32_t& code);
    // The picture in the texture's own layout when that is not ARGB words.
    const uint8_t* ConvertRows(const uint32_t* argb, int width, int height, uint32_t pitch, uint32_t& outPitch);

    mutable GxMutex m_Lock;
    unsigned m_Textures[kPositions] = {0, 0};
    bool m_Written[kPositions] = {false, false};
    int m_Front = 0;
    uint32_t m_Format = 0;
    uint32_t m_Pool = kGxPoolManaged;
    int m_Width = 0;
    int m_Height = 0;
    int m_ImageWidth = 0;
    int m_ImageHeight = 0;
    GxColor m_ClearColor = 0;
    std::vector<uint8_t> m_Converted;
};
