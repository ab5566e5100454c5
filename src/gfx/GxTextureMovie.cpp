/*
 * Holds a movie's two same-sized GL textures and flips between them. Create sizes the storage and
 * makes both textures in the clear colour. WriteFrame converts a decoded ARGB picture when the
 * format needs it, uploads it into the back texture and then makes that texture the front, all
 * under the lock. GetGLTexture hands out the front texture. Device loss deletes both textures and
 * reset rebuilds them cleared, with the written flags reset.
 */
#include "gfx/GxTextureMovie.h"

#include <algorithm>

#include "base/GxLog.h"
#include "gfx/GxGLTexture.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxPixelFormat.h"
#include "gfx/GxTexture.h"

namespace {

// These formats already store the decoder's 32-bit words, so frames need no conversion copy.
bool IsArgbWords(uint32_t format)
{
    return format == kGxFmtA8R8G8B8 || format == kGxFmtX8R8G8B8;
}

}  // namespace

GxTextureMovie::~GxTextureMovie()
{
    ReleaseAll();
}

bool GxTextureMovie::Create(std::u16string_view name, int width, int height, uint32_t format, GxColor clearColor,
                            bool dynamic)
{
    ReleaseAll();
    GxMutexScopedLock lock(m_Lock);
    SetType(OBJTYPE_TEXTURE);
    SetName(name);
    m_Format = format ? format : GxGraphics::GetRenderTargetFormat();
    // OpenGL has one kind of texture; the pool is kept for what callers ask.
    m_Pool = dynamic ? kGxPoolDefault : kGxPoolManaged;
    m_ImageWidth = width;
    m_ImageHeight = height;
    m_ClearColor = clearColor;
    // Storage takes the next powers of two, so 640x360 gets at least 1024x512.
    GxTexture::StorageSizeFor(width, height, m_Width, m_Height);
    uint32_t code = kGxErrInvalidArg;
    // A result of -1 means success. A non-positive size skips creation and reports position 0 with
    // the invalid-argument code.
    const int failed = width > 0 && height > 0 ? CreateTextures(code) : 0;
    if (failed >= 0) {
        ErrorLog(u"Error/GxTextureMovie::Create Failed(Type:Texture Name:\"%s\" Size:%d,%d CachePos:%d %s)\n", GetName(),
                 m_Width, m_Height, failed, GxResultCodeText(code));
    }
    return FinishCreation(failed < 0);
}

int GxTextureMovie::CreateTextures(uint32_t& code)
{
    const uint32_t bytesPerPixel = GxBytesPerPixel(m_Format);
    // Creation needs a device, a known pixel size and an uncompressed format. Without all three,
    // the code is invalid-call and position 0 fails.
    const bool possible = GxGraphics::HasDevice() && bytesPerPixel > 0 && !GxIsCompressedFormat(m_Format);
    code = possible ? kGxErrOutOfVideoMemory : kGxErrInvalidCall;
    // One cleared buffer the size of the whole storage fills both textures.
    std::vector<uint8_t> cleared(possible ? static_cast<size_t>(m_Width) * m_Height * bytesPerPixel : 0);
    for (size_t i = 0; i < cleared.size(); i += bytesPerPixel) {
        GxWritePixelArgb(m_Format, &cleared[i], m_ClearColor);
    }
    // The front goes back to 0 and both flags are cleared, so after a rebuild no position counts
    // as written.
    m_Front = 0;
    for (int position = 0; position < kPositions; ++position) {
        m_Written[position] = false;
        m_Textures[position] = possible ? GxGLCreateTexture(m_Format, m_Width, m_Height, cleared.data()) : 0;
        // The first position that cannot be made is returned. Textures made before it stay made.
        if (m_Textures[position] == 0) {
            return position;
        }
    }
    return -1;
}

void GxTextureMovie::ClearResource()
{
    GxMutexScopedLock lock(m_Lock);
    for (unsigned& texture : m_Textures) {
        GxGLDeleteTexture(texture);
    }
    m_Written[0] = m_Written[1] = false;
    m_Front = 0;
    m_Format = 0;
    m_Pool = kGxPoolManaged;
    m_Width = m_Height = m_ImageWidth = m_ImageHeight = 0;
    m_ClearColor = 0;
    m_Converted.clear();
}

const uint8_t* GxTextureMovie::ConvertRows(const uint32_t* argb, int width, int height, uint32_t pitch,
                                           uint32_t& outPitch)
{
    // ARGB formats hand back the caller's rows and pitch with no copy.
    if (IsArgbWords(m_Format)) {
        outPitch = pitch;
        return reinterpret_cast<const uint8_t*>(argb);
    }
    const uint32_t bytesPerPixel = GxBytesPerPixel(m_Format);
    // Other formats are packed tightly into m_Converted. The returned pointer stays valid only
    // until the next conversion.
    outPitch = static_cast<uint32_t>(width) * bytesPerPixel;
    m_Converted.resize(static_cast<size_t>(outPitch) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(argb) + y * pitch);
        uint8_t* out = m_Converted.data() + static_cast<size_t>(y) * outPitch;
        for (int x = 0; x < width; ++x) {
            GxWritePixelArgb(m_Format, out + x * bytesPerPixel, row[x]);
        }
    }
    return m_Converted.data();
}

bool GxTextureMovie::WriteFrame(const uint32_t* argb, int width, int height, uint32_t pitch)
{
    GxMutexScopedLock lock(m_Lock);
    // The back texture is the other of the two, so front 0 means back 1.
    const int back = 1 - m_Front;
    if (!argb || !m_Textures[back]) {
        return false;
    }
    // The picture is cut to the storage size. A 1920-wide frame in 1024-wide storage keeps its
    // left 1024 columns, and the source pitch still steps between rows.
    const int w = std::min(width, m_Width);
    const int h = std::min(height, m_Height);
    if (w <= 0 || h <= 0) {
        return false;
    }
    uint32_t rowPitch = 0;
    const uint8_t* rows = ConvertRows(argb, w, h, pitch, rowPitch);
    // When the upload fails, the front stays as it was, so drawing keeps the previous picture.
    if (!GxGLUploadRect(m_Textures[back], m_Format, {0, 0, w, h}, rows, rowPitch)) {
        return false;
    }
    m_Written[back] = true;
    // The flip happens only after a whole upload and under the lock, so GetGLTexture never returns
    // a half-written texture.
    m_Front = back;
    return true;
}

int GxTextureMovie::GetFrontIndex() const
{
    GxMutexScopedLock lock(m_Lock);
    return m_Front;
}

bool GxTextureMovie::IsWritten(int position) const
{
    GxMutexScopedLock lock(m_Lock);
    return position >= 0 && position < kPositions && m_Written[position];
}

unsigned GxTextureMovie::GetGLTexture() const
{
    GxMutexScopedLock lock(m_Lock);
    return m_Textures[m_Front];
}

void GxTextureMovie::OnLostDevice()
{
    GxMutexScopedLock lock(m_Lock);
    // Only the GL textures go. Type, format and sizes stay so that OnResetDevice can rebuild.
    for (unsigned& texture : m_Textures) {
        GxGLDeleteTexture(texture);
    }
}

void GxTextureMovie::OnResetDevice()
{
    GxMutexScopedLock lock(m_Lock);
    // A movie texture that was never created, or was cleared, is not rebuilt.
    if (GetType() == OBJTYPE_NONE) {
        return;
    }
    uint32_t code = 0;
    const int failed = CreateTextures(code);
    if (failed >= 0) {
        ErrorLog(u"Error/GxTextureMovie::Restore Failed(Size:%d,%d CachePos:%d %s)\n", m_Width, m_Height, failed,
                 GxResultCodeText(code));
    }
}

uint32_t GxTextureMovie::GetMemorySize() const
{
    // Both textures count at storage size. For example, 1024*512*4*2 = 4194304 bytes.
    return static_cast<uint32_t>(m_Width) * static_cast<uint32_t>(m_Height) * GxBytesPerPixel(m_Format) * kPositions;
}
