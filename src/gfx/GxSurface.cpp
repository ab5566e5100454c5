// Surface creation and the few operations the engine uses on them.
#include "gfx/GxSurface.h"

#include "base/GxLog.h"
#include "data/GxFile.h"
#include "gfx/GxGLDevice.h"
#include "gfx/GxGLTexture.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxImageDecode.h"
#include "gfx/GxImageInfo.h"
#include "gfx/GxImagePrepare.h"
#include "gfx/GxPixelFormat.h"
#include "gfx/GxPngCodec.h"
#include "platform/GxPlatformFile.h"

GxSurface::~GxSurface()
{
    // Uses the same ReleaseAll that each Create method calls before it builds anew.
    ReleaseAll();
}

void GxSurface::ClearResource()
{
    // Both GL objects are deleted whatever the surface's type. The memory copy is dropped and the
    // other fields go back to the header's defaults. shrink_to_fit asks that the cleared buffer's
    // capacity be given back as well.
    GxGLDeleteTexture(m_Texture);
    GxGLDeleteRenderbuffer(m_DepthBuffer);
    m_Memory.clear();
    m_Memory.shrink_to_fit();
    m_Format = 0;
    m_Pool = kGxPoolScratch;
    m_Width = m_Height = m_ImageWidth = m_ImageHeight = 0;
}

uint32_t GxSurface::GetMemorySize() const
{
    // Storage width x height x bytes per pixel; for example 256x128 at 4 bytes gives 131072.
    return static_cast<uint32_t>(m_Width) * static_cast<uint32_t>(m_Height) * GxBytesPerPixel(m_Format);
}

uint32_t GxSurface::GetPitch() const
{
    // The row stride of the memory copy, derived from format and width; step between the rows of
    // GetBits by this value.
    return GxRowPitch(m_Format, static_cast<uint32_t>(m_Width));
}

// Only depth-stencil and render-target surfaces get a GL object, and the render-target texture
// starts with no pixel data. Every other type lives only in m_Memory and reports success.
// CreateMemory and OnResetDevice both call this.
bool GxSurface::CreateDevice()
{
    if (GetType() == OBJTYPE_DEPTHSTENCIL) {
        m_DepthBuffer = GxGLCreateDepthStencil(m_Width, m_Height);
        return m_DepthBuffer != 0;
    }
    if (GetType() == OBJTYPE_RENDERTARGET) {
        m_Texture = GxGLCreateTexture(m_Format, m_Width, m_Height, nullptr);
        return m_Texture != 0;
    }
    return true;
}

bool GxSurface::CreateMemory(std::u16string_view name, int type, uint32_t pool, int width, int height, uint32_t format,
                             std::u16string_view errorFormat)
{
    // Releasing first makes a reused object drop its old GL objects and memory before its fields
    // are overwritten.
    ReleaseAll();
    SetType(type);
    SetName(name);
    m_Pool = pool;
    m_Format = format;
    // Image size and storage size are equal here, because surfaces are not rounded up as textures
    // are.
    m_Width = m_ImageWidth = width;
    m_Height = m_ImageHeight = height;
    const bool depth = type == OBJTYPE_DEPTHSTENCIL;
    const bool sizeOk = width > 0 && height > 0 && width <= GxGraphics::GetMaxTextureWidth() &&
                        height <= GxGraphics::GetMaxTextureHeight();
    const bool formatOk = depth || GxBytesPerPixel(format) != 0;
    // The checks are ordered: a missing device wins over a bad size, which wins over a bad format.
    // For example, width 0 with an unknown format reports kGxErrInvalidArg. Depth-stencil formats
    // skip the bytes-per-pixel check.
    uint32_t code = !GxGraphics::HasDevice() ? kGxErrInvalidCall
                    : !sizeOk                ? kGxErrInvalidArg
                    : !formatOk              ? kGxErrWrongTextureFormat
                                             : kGxOk;
    if (code == kGxOk) {
        // Only plain surfaces get a zero-filled memory copy. Depth-stencil and render-target
        // surfaces keep their pixels in GL, so GetBits returns null for them.
        if (!depth && type != OBJTYPE_RENDERTARGET) m_Memory.assign(GxLevelBytes(format, width, height), 0);
        if (!CreateDevice()) code = kGxErrOutOfVideoMemory;
    }
    // errorFormat receives name, width, height and the result text, in the order of the %s, %d,
    // %d, %s in each caller's string.
    if (code != kGxOk) ErrorLog(errorFormat, GetName(), width, height, GxResultCodeText(code));
    return FinishCreation(code == kGxOk);
}

bool GxSurface::CreateSurface(std::u16string_view name, int width, int height, uint32_t format)
{
    // A format of 0 means the device default. The Create wrappers differ only in type, pool,
    // default format and log text.
    return CreateMemory(name, OBJTYPE_SURFACE, kGxPoolDefault, width, height,
                        format ? format : GxGraphics::GetTextureFormat(),
                        u"Error/Surface CreateSurface Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateScratch(std::u16string_view name, int width, int height, uint32_t format)
{
    return CreateMemory(name, OBJTYPE_SURFACE, kGxPoolScratch, width, height,
                        format ? format : GxGraphics::GetTextureFormat(),
                        u"Error/Surface CreateScratch Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateSystemMemory(std::u16string_view name, int width, int height, uint32_t format)
{
    return CreateMemory(name, OBJTYPE_SURFACE, kGxPoolSystemMem, width, height,
                        format ? format : GxGraphics::GetTextureFormat(),
                        u"Error/Surface CreateSystemMemory Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateDepthStencil(std::u16string_view name, int width, int height, uint32_t format)
{
    return CreateMemory(name, OBJTYPE_DEPTHSTENCIL, kGxPoolDefault, width, height,
                        format ? format : GxGraphics::GetDepthStencilFormat(),
                        u"Error/Surface CreateDepthStencil Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateRenderTarget(std::u16string_view name, int width, int height, uint32_t format)
{
    return CreateMemory(name, OBJTYPE_RENDERTARGET, kGxPoolDefault, width, height,
                        format ? format : GxGraphics::GetRenderTargetFormat(),
                        u"Error/Surface CreateRenderTarget Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxSurface::CreateScratchFromFile(std::u16string_view path, uint32_t format, uint32_t filter)
{
    (void)filter;  // the picture fills the surface at its own size: nothing to filter
    GxImageInfo info;
    // The file header gives the size first, so the scratch surface is made at the picture's exact
    // dimensions before decoding.
    if (!GetInfoFromFile(path, info)) return false;
    if (!CreateScratch(path, static_cast<int>(info.width), static_cast<int>(info.height), format)) {
        ErrorLog(u"Error/CreateScratchSurfaceFromFile Failed(Name:\"%s\" %s)\n", path,
                 GxResultCodeText(kGxErrInvalidArg));
        return false;
    }
    GxBinBuffer file;
    GxImage picture;
    std::vector<uint8_t> converted;
    // The decoded size must equal the size the header reported, or the converted pixels would not
    // match the surface. Any failure releases the half-built surface, so no blank scratch surface
    // is left behind.
    if (!GxFileLoad(file, path, true, true) || !DecodeImage(file.GetData(), file.GetSize(), picture) ||
        picture.width != info.width || picture.height != info.height ||
        !GxConvertToFormat(picture, m_Format, converted)) {
        ErrorLog(u"Error/ImageLoadFromFile Failed(Name:\"%s\")\n", path);
        ReleaseAll();
        return false;
    }
    // The converted pixels replace the zero-filled buffer that CreateScratch allocated.
    m_Memory = std::move(converted);
    return true;
}

void GxSurface::OnLostDevice()
{
    // Only the GL objects go. Type, size and format stay, so OnResetDevice can recreate them.
    GxGLDeleteTexture(m_Texture);
    GxGLDeleteRenderbuffer(m_DepthBuffer);
}

void GxSurface::OnResetDevice()
{
    // An uncreated surface has nothing to rebuild. A rebuilt render target comes back empty,
    // because CreateDevice passes it no pixels.
    if (GetType() == OBJTYPE_NONE) return;
    if (!CreateDevice())
        ErrorLog(u"Error/Surface OnReset Failed(Name:\"%s\" Size:%d,%d %s)\n", GetName(), m_Width, m_Height,
                 GxResultCodeText(kGxErrOutOfVideoMemory));
}

bool GxSurface::SetAsRenderTarget(int index)
{
    // Only render-target surfaces can be bound; the short-circuit keeps any other type from
    // reaching the device.
    return GetType() == OBJTYPE_RENDERTARGET && GxGraphics::BindRenderTargetTexture(index, m_Texture, m_Width, m_Height);
}

bool GxSurface::StretchRectFrom(const GxRect* destination, const GxSurfaceBase* source, const GxRect* sourceRect,
                                uint32_t filter)
{
    GxGLDevice* device = GxGraphics::GetDevice();
    // Both ends need a GL texture, so plain memory surfaces and depth-stencil surfaces can be
    // neither source nor destination here.
    if (!device || !source || !source->GetGLTexture() || !m_Texture) return false;
    // A null rect means the whole source or the whole surface. With both null, a 64x64 source is
    // scaled onto all of a 256x256 surface. Only kGxFilterLinear requests linear filtering; any
    // other filter passes false.
    const GxRect from = sourceRect ? *sourceRect : GxRect{0, 0, source->GetWidth(), source->GetHeight()};
    const GxRect to = destination ? *destination : GxRect{0, 0, m_Width, m_Height};
    return device->BlitTexture(source->GetGLTexture(), from, m_Texture, to, filter == kGxFilterLinear);
}

bool GxSurface::SaveToFile(std::u16string_view path)
{
    GxImage image;
    // The memory copy is preferred. A render target is read back from its texture, and a failed
    // read empties the image so the check below fails. A depth-stencil surface has neither, so
    // nothing is saved.
    if (!m_Memory.empty()) {
        GxConvertToArgb(m_Memory.data(), m_Format, static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height), image);
    } else if (m_Texture) {
        image.width = static_cast<uint32_t>(m_Width);
        image.height = static_cast<uint32_t>(m_Height);
        image.pixels.resize(static_cast<size_t>(m_Width) * m_Height);
        if (!GxGLReadTexture(m_Texture, m_Width, m_Height, image.pixels.data())) image = GxImage();
    }
    std::vector<uint8_t> png;
    // The file is written, atomically, only after PNG encoding has succeeded.
    return !image.pixels.empty() && EncodePng(image.pixels.data(), image.width, image.height, png) &&
           GxPlatformWriteFileAtomically(path, png.data(), png.size());
}
