// Texture creation, the device-rebuild path, locking and the transfers
// between the GPU texture and its memory copy.
#include "gfx/GxTexture.h"

#include <algorithm>
#include <cstring>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "gfx/GxGLDevice.h"
#include "gfx/GxGLTexture.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxImagePrepare.h"
#include "gfx/GxPixelFormat.h"
#include "gfx/GxPngCodec.h"
#include "platform/GxPlatformFile.h"

namespace {

// Smallest power of two not below value, and 1 for any value up to 1; for example 100 gives 128
// and 128 stays 128.
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value) result <<= 1;
    return result;
}

}  // namespace

GxTexture::~GxTexture()
{
    ReleaseAll();
}

void GxTexture::StorageSizeFor(int width, int height, int& storageWidth, int& storageHeight)
{
    // std::max clamps zero and negative sizes, so storage is at least 1x1. For example, 300x100
    // becomes 512x128, or 512x512 when square textures are forced.
    storageWidth = NextPowerOfTwo(std::max(1, width));
    storageHeight = NextPowerOfTwo(std::max(1, height));
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    // The setting is read only when a current graphics system exists.
    const bool forceSquare = graphics && graphics->GetSetting().ForceSquareTexture;
    if (forceSquare || GxGraphics::IsSquareOnly())
        storageWidth = storageHeight = std::max(storageWidth, storageHeight);
}

void GxTexture::ClearResource()
{
    // The lock state is reset too, so a texture released while locked no longer counts as locked.
    GxGLDeleteTexture(m_Texture);
    m_Memory.clear();
    m_Memory.shrink_to_fit();
    m_Format = 0;
    m_Pool = kGxPoolScratch;
    m_Width = m_Height = m_ImageWidth = m_ImageHeight = 0;
    m_MipLevels = 0;
    m_ColorKey = 0;
    m_Stretch = true;
    m_Locked = false;
    m_LockReadOnly = false;
    m_LockedRect = {};
}

// Logs the name with the storage size, not the image size.
void GxTexture::LogFailure(std::u16string_view format, uint32_t code) const
{
    ErrorLog(format, GetName(), m_Width, m_Height, GxResultCodeText(code));
}

uint32_t GxTexture::GetMemorySize() const
{
    // Counts storage size, so a 100x100 texture at 4 bytes counts 128x128x4 = 65536.
    const uint32_t bytes = GxBytesPerPixel(m_Format);
    return static_cast<uint32_t>(m_Width) * static_cast<uint32_t>(m_Height) * bytes;
}

bool GxTexture::CreateDeviceTexture()
{
    // Any previous GL texture is deleted first, and the memory copy is uploaded as the new
    // texture's contents.
    GxGLDeleteTexture(m_Texture);
    m_Texture = GxGLCreateTexture(m_Format, m_Width, m_Height, m_Memory.data());
    return m_Texture != 0;
}

bool GxTexture::CreateEmpty(std::u16string_view name, int type, uint32_t pool, int width, int height, uint32_t format,
                            uint32_t mipLevels, std::u16string_view errorFormat)
{
    ReleaseAll();
    SetType(type);
    SetName(name);
    m_Pool = pool;
    m_Format = format;
    m_MipLevels = mipLevels;
    m_ImageWidth = width;
    m_ImageHeight = height;
    // Storage is rounded up while the image size keeps the value asked for.
    StorageSizeFor(width, height, m_Width, m_Height);
    uint32_t code = kGxOk;
    // The maximum checks use the rounded storage size. With a limit of 2048, width 1500 passes but
    // 2100 rounds to 4096 and fails. Compressed formats are refused for render targets.
    if (!GxGraphics::HasDevice()) {
        code = kGxErrInvalidCall;
    } else if (width <= 0 || height <= 0 || m_Width > GxGraphics::GetMaxTextureWidth() ||
               m_Height > GxGraphics::GetMaxTextureHeight()) {
        code = kGxErrInvalidArg;
    } else if (!GxIsTextureFormat(format) || (type == OBJTYPE_RENDERTARGET && GxIsCompressedFormat(format))) {
        code = kGxErrWrongTextureFormat;
    }
    if (code == kGxOk) {
        // Every type, render targets included, gets a zero-filled memory copy sized for storage.
        // OnResetDevice and LockRect depend on it.
        m_Memory.assign(GxLevelBytes(format, static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height)), 0);
        if (!CreateDeviceTexture()) code = kGxErrOutOfVideoMemory;
    }
    if (code != kGxOk) LogFailure(errorFormat, code);
    return FinishCreation(code == kGxOk);
}

bool GxTexture::CreateTexture(std::u16string_view name, int width, int height, uint32_t format, uint32_t mipLevels)
{
    return CreateEmpty(name, OBJTYPE_TEXTURE, kGxPoolManaged, width, height,
                       format ? format : GxGraphics::GetTextureFormat(), mipLevels,
                       u"Error/Texture CreateTexture Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxTexture::CreateTexture(std::string_view name, int width, int height, uint32_t format, uint32_t mipLevels)
{
    // Narrow-name overloads convert with GxAnsiToUtf16 and forward to the UTF-16 versions.
    return CreateTexture(GxAnsiToUtf16(name), width, height, format, mipLevels);
}

bool GxTexture::CreateBufferedTexture(std::u16string_view name, int width, int height, uint32_t format)
{
    // Buffered textures are managed and always have one mip level.
    return CreateEmpty(name, OBJTYPE_BUFFEREDTEXTURE, kGxPoolManaged, width, height,
                       format ? format : GxGraphics::GetTextureFormat(), 1,
                       u"Error/Texture CreateBufferedTexture Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxTexture::CreateBufferedTexture(std::string_view name, int width, int height, uint32_t format)
{
    return CreateBufferedTexture(GxAnsiToUtf16(name), width, height, format);
}

bool GxTexture::CreateRenderTarget(std::u16string_view name, int width, int height, uint32_t format)
{
    return CreateEmpty(name, OBJTYPE_RENDERTARGET, kGxPoolDefault, width, height,
                       format ? format : GxGraphics::GetRenderTargetFormat(), 1,
                       u"Error/Texture CreateRenderTarget Failed(Type:Texture Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxTexture::CreateRenderTarget(std::string_view name, int width, int height, uint32_t format)
{
    return CreateRenderTarget(GxAnsiToUtf16(name), width, height, format);
}

void GxTexture::OnLostDevice()
{
    // Only the GL texture goes; the memory copy stays to rebuild from.
    GxGLDeleteTexture(m_Texture);
}

void GxTexture::OnResetDevice()
{
    // Without a memory copy there is nothing to rebuild from.
    if (GetType() == OBJTYPE_NONE || m_Memory.empty()) return;
    // A render target starts empty; everything else comes back from memory.
    if (GetType() == OBJTYPE_RENDERTARGET) std::fill(m_Memory.begin(), m_Memory.end(), 0);
    if (!CreateDeviceTexture())
        LogFailure(u"Error/Texture CreateTexture Failed at OnReset Device(Name:\"%s\" Size:%d,%d %s)\n",
                   kGxErrOutOfVideoMemory);
}

bool GxTexture::SetAsRenderTarget(int index)
{
    if (GetType() != OBJTYPE_RENDERTARGET || !m_Texture) return false;
    return GxGraphics::BindRenderTargetTexture(index, m_Texture, m_Width, m_Height);
}

uint32_t GxTexture::GetMemoryPitch() const
{
    return GxRowPitch(m_Format, static_cast<uint32_t>(m_Width));
}

uint8_t* GxTexture::MemoryAt(int x, int y)
{
    // Compressed formats are addressed by 4x4 block. Block row y/4 is multiplied by the row pitch,
    // and block column x/4 by the bytes of one 4-pixel-wide block row; (8, 12) lands on block row
    // 3, block column 2.
    if (GxIsCompressedFormat(m_Format))
        return m_Memory.data() + static_cast<size_t>(y / 4) * GxRowPitch(m_Format, m_Width) +
               static_cast<size_t>(x / 4) * GxRowPitch(m_Format, 4);
    return m_Memory.data() + static_cast<size_t>(y) * GxRowPitch(m_Format, m_Width) +
           static_cast<size_t>(x) * GxBytesPerPixel(m_Format);
}

bool GxTexture::LockRect(const GxRect* rect, LockedRect& locked, bool readOnly)
{
    // Cleared first, so every failure leaves the caller a zeroed LockedRect.
    locked = LockedRect();
    // One lock at a time; a second lock fails and leaves the first in place.
    if (m_Locked) {
        WarningLog(u"Error/Texture LockRect Failed(Name:\"%s\" Size:%d,%d Texture Already Locked)\n", GetName(), m_Width,
                   m_Height);
        return false;
    }
    // A render target is read back before locking, so the caller sees the GPU's current pixels.
    if (GetType() == OBJTYPE_RENDERTARGET) TransferRenderTargetToMemory();
    const GxRect area = rect ? *rect : GxRect{0, 0, m_Width, m_Height};
    // For compressed formats, left, top and width must be multiples of 4; the height is not
    // checked. A width of 16 starting at left 4 passes, while left 2 fails.
    const bool blockAligned =
        !GxIsCompressedFormat(m_Format) || (area.left % 4 == 0 && area.top % 4 == 0 && GxRectWidth(area) % 4 == 0);
    if (m_Memory.empty() || area.left < 0 || area.top < 0 || area.right > m_Width || area.bottom > m_Height ||
        GxRectWidth(area) <= 0 || GxRectHeight(area) <= 0 || !blockAligned) {
        WarningLog(u"Error/Texture LockRect Failed(Name:\"%s\" Size:%d,%d %s)\n", GetName(), m_Width, m_Height,
                   GxResultCodeText(kGxErrInvalidCall));
        return false;
    }
    locked.bits = MemoryAt(area.left, area.top);
    // The pitch is the full storage row, not the locked width; callers step rows by it.
    locked.pitch = GxRowPitch(m_Format, m_Width);
    locked.width = GxRectWidth(area);
    locked.height = GxRectHeight(area);
    locked.format = m_Format;
    m_Locked = true;
    m_LockReadOnly = readOnly;
    // Remembered so UnlockRect knows which area to upload.
    m_LockedRect = area;
    return true;
}

bool GxTexture::UnlockRect()
{
    // Unlocking a texture that isn't locked returns false and changes nothing.
    if (!m_Locked) return false;
    m_Locked = false;
    // Managed textures send what was written; a default-pool texture's memory
    // copy reaches the GPU through UpdateTexture.
    if (m_Pool == kGxPoolManaged && !m_LockReadOnly) return UploadMemory(m_LockedRect);
    // A read-only lock, or any non-managed pool, sends nothing here.
    return true;
}

bool GxTexture::UploadMemory(const GxRect& rect)
{
    // A compressed texture is not uploaded by rectangle; the whole texture is recreated from the
    // memory copy.
    if (GxIsCompressedFormat(m_Format)) return CreateDeviceTexture();
    // Uploads from the rectangle's origin in the memory copy, with the full storage row pitch as
    // the stride.
    return GxGLUploadRect(m_Texture, m_Format, rect, MemoryAt(rect.left, rect.top), GxRowPitch(m_Format, m_Width));
}

bool GxTexture::UpdateTexture()
{
    // Only default-pool textures upload here; every other pool reports success without doing
    // anything.
    if (m_Pool != kGxPoolDefault) return true;
    if (!UploadMemory({0, 0, m_Width, m_Height})) {
        WarningLog(u"Error/Texture UpdateTexture Failed(Name:\"%s\" Size:%d,%d %s)\n", GetName(), m_Width, m_Height,
                   GxResultCodeText(kGxErrInvalidCall));
        return false;
    }
    return true;
}

bool GxTexture::TransferRenderTargetToMemory()
{
    if (GetType() != OBJTYPE_RENDERTARGET) return false;
    if (!m_Texture) {
        WarningLog(u"Error/Texture TransferRenderTargetToMemory GetSurfaceLevel Failed(Type:m_pTexture Name:\"%s\" "
                   u"Size:%d,%d %s)\n",
                   GetName(), m_Width, m_Height, GxResultCodeText(kGxErrInvalidCall));
        return false;
    }
    // The texture is read as 32-bit ARGB, then each pixel i is written in the texture's format at
    // byte i x bytes per pixel. Rows are packed with no padding.
    std::vector<uint32_t> argb(static_cast<size_t>(m_Width) * m_Height);
    if (!GxGLReadTexture(m_Texture, m_Width, m_Height, argb.data())) {
        WarningLog(u"Error/Texture TransferRenderTargetToMemory GetRenderTargetData Failed(Type:m_pMemoryTexture "
                   u"Name:\"%s\" Size:%d,%d %s)\n",
                   GetName(), m_Width, m_Height, GxResultCodeText(kGxErrInvalidCall));
        return false;
    }
    const uint32_t bytesPerPixel = GxBytesPerPixel(m_Format);
    for (size_t i = 0; i < argb.size(); ++i) GxWritePixelArgb(m_Format, &m_Memory[i * bytesPerPixel], argb[i]);
    return true;
}

bool GxTexture::StretchRectFrom(const GxRect* destination, const GxSurfaceBase* source, const GxRect* sourceRect,
                                uint32_t filter)
{
    GxGLDevice* device = GxGraphics::GetDevice();
    // Only render-target textures can be destinations; the source can be any resource that has a
    // GL texture.
    if (!device || !source || !source->GetGLTexture() || GetType() != OBJTYPE_RENDERTARGET || !m_Texture) return false;
    const GxRect from = sourceRect ? *sourceRect : GxRect{0, 0, source->GetWidth(), source->GetHeight()};
    const GxRect to = destination ? *destination : GxRect{0, 0, m_Width, m_Height};
    return device->BlitTexture(source->GetGLTexture(), from, m_Texture, to, filter == kGxFilterLinear);
}

bool GxTexture::SaveToFile(std::u16string_view path)
{
    bool ok = !m_Memory.empty();
    // A render target is first refreshed from the GPU, and a failed readback aborts the save.
    if (ok && GetType() == OBJTYPE_RENDERTARGET) ok = TransferRenderTargetToMemory();
    std::vector<uint8_t> png;
    if (ok) {
        GxImage image;
        // Storage size is used, so power-of-two padding appears in the file: a 100x100 image saves
        // as 128x128.
        GxConvertToArgb(m_Memory.data(), m_Format, static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height), image);
        ok = EncodePng(image.pixels.data(), image.width, image.height, png) &&
             GxPlatformWriteFileAtomically(path, png.data(), png.size());
    }
    if (!ok)
        ErrorLog(u"Error/Texture SaveToFile Failed(Name:\"%s\" Size:%d,%d %s)\n", path, m_Width, m_Height,
                 GxResultCodeText(kGxErrInvalidCall));
    return ok;
}

bool GxTexture::SaveToFile(std::string_view path)
{
    return SaveToFile(GxAnsiToUtf16(path));
}
