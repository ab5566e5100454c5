// Textures made from picture files: decoded, colour-keyed, stretched over or
// placed in their power-of-two storage and converted to the texture format.
// DDS files whose S3TC format is the one asked for go up block for block.
#include <algorithm>
#include <cstring>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "gfx/GxDdsCodec.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxImageDecode.h"
#include "gfx/GxImageInfo.h"
#include "gfx/GxImagePrepare.h"
#include "gfx/GxPixelFormat.h"
#include "gfx/GxTexture.h"

namespace {

// The file's own blocks when it is a DDS of `format` that needs no resizing.
bool TakeDdsBlocks(const GxBinBuffer& file, uint32_t format, int width, int height, std::vector<uint8_t>& out)
{
    GxDdsHeader header;
    // Every test must pass before the blocks are taken: the texture format is compressed, the file
    // starts as a DDS, the header reads, its format equals the texture format, and its size equals
    // the storage size, so no resize is needed.
    if (!GxIsCompressedFormat(format) || !IsDdsMagic(file.GetData(), file.GetSize()) ||
        !ReadDdsHeader(file.GetData(), file.GetSize(), header) || header.format != format ||
        static_cast<int>(header.width) != width || static_cast<int>(header.height) != height)
        return false;
    // Only the top level is copied, starting at dataOffset. Any lower levels in the file are left
    // out.
    const uint8_t* data = file.GetData() + header.dataOffset;
    out.assign(data, data + header.topLevelBytes);
    return true;
}

// Straight-alpha "over" of one pixel (top over bottom), 0-255 channels.
uint32_t BlendOver(uint32_t top, uint32_t bottom)
{
    // d is 255 times the resulting alpha. For a=128 and b=255, d = 127*255 + 128*255 = 255*255,
    // which gives out alpha 255. With a=255 every channel comes out as the top's. With a=0 it
    // comes out as the bottom's.
    const uint32_t a = top >> 24, b = bottom >> 24;
    const uint32_t d = (255 - b) * a + (255 - a) * b + a * b;
    // When both pixels are fully transparent, d is 0. The result is then 0, which also avoids
    // dividing by zero.
    if (d == 0) return 0;
    uint32_t out = (d / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t t = (top >> shift) & 0xFF, u = (bottom >> shift) & 0xFF;
        out |= (((255 - b) * t * a + b * ((255 - a) * u + a * t)) / d) << shift;
    }
    return out;
}

bool LoadAndDecode(std::u16string_view path, GxImage& image)
{
    GxBinBuffer file;
    return GxFileLoad(file, path, true, true) && DecodeImage(file.GetData(), file.GetSize(), image);
}

}  // namespace

bool GxTexture::CreateFromFile(std::u16string_view path, uint32_t format, uint32_t mipLevels, GxColor colorKey, bool stretch)
{
    // Old resources are released first. Format 0 takes the graphics default. The colour key and
    // stretch flag are stored, and the path becomes the name, so ReloadFromFile can rebuild the
    // same texture from these fields.
    ReleaseAll();
    m_Pool = kGxPoolManaged;
    SetType(OBJTYPE_TEXTURE);
    m_Format = format ? format : GxGraphics::GetTextureFormat();
    m_MipLevels = mipLevels;
    m_ColorKey = colorKey;
    m_Stretch = stretch;
    SetName(path);
    return FinishCreation(BuildFromFile(path, u"Error/Texture CreateFromFile Failed(Name:\"%s\" Size:%d,%d %s)\n"));
}

bool GxTexture::CreateFromFile(std::string_view path, uint32_t format, uint32_t mipLevels, GxColor colorKey, bool stretch)
{
    return CreateFromFile(GxAnsiToUtf16(path), format, mipLevels, colorKey, stretch);
}

bool GxTexture::ReloadFromFile()
{
    // Reloading is refused before any creation and while the texture is locked, because the
    // rebuild replaces the memory copy that a lock hands out.
    if (GetType() == OBJTYPE_NONE || m_Locked) return false;
    return BuildFromFile(GetName(), u"Error/Texture ReloadFromFile Failed(Name:\"%s\" Size:%d,%d %s)\n");
}

bool GxTexture::BuildFromFile(std::u16string_view path, std::u16string_view errorFormat)
{
    GxImageInfo info;
    if (!GetInfoFromFile(path, info)) return false;
    // The image size is stored before any check. A failed build therefore still leaves the new
    // sizes in place. Storage is the next powers of two, so 300x200 becomes at least 512x256.
    m_ImageWidth = static_cast<int>(info.width);
    m_ImageHeight = static_cast<int>(info.height);
    StorageSizeFor(m_ImageWidth, m_ImageHeight, m_Width, m_Height);
    const auto fail = [&](uint32_t code) {
        ErrorLog(errorFormat, path, m_Width, m_Height, GxResultCodeText(code));
        return false;
    };
    if (!GxGraphics::HasDevice()) return fail(kGxErrInvalidCall);
    if (info.width == 0 || info.height == 0 || m_Width > GxGraphics::GetMaxTextureWidth() ||
        m_Height > GxGraphics::GetMaxTextureHeight())
        return fail(kGxErrInvalidData);
    if (!GxIsTextureFormat(m_Format)) return fail(kGxErrWrongTextureFormat);
    GxBinBuffer file;
    if (!GxFileLoad(file, path, true, true)) return fail(kGxErrInvalidData);
    std::vector<uint8_t> memory;
    // A matching DDS skips decoding, colour keying and resizing.
    if (!TakeDdsBlocks(file, m_Format, m_Width, m_Height, memory)) {
        GxImage picture;
        if (!DecodeImage(file.GetData(), file.GetSize(), picture) || picture.width != info.width ||
            picture.height != info.height)
            return fail(kGxErrInvalidData);
        GxApplyColorKey(picture, m_ColorKey);
        GxImage storage;
        // With stretch, the picture is resampled over the whole storage. Without it, the picture
        // is placed at the top-left, so pixel x keeps u = x / storage width.
        const bool resize = m_Stretch && (m_Width != m_ImageWidth || m_Height != m_ImageHeight);
        if (resize) {
            GxResampleTriangle(picture, static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height), storage);
        } else {
            GxPlaceTopLeft(picture, static_cast<uint32_t>(m_Width), static_cast<uint32_t>(m_Height), storage);
        }
        if (!GxConvertToFormat(storage, m_Format, memory)) return fail(kGxErrWrongTextureFormat);
    }
    // The pixels are committed only after every conversion has succeeded. They are moved in before
    // CreateDeviceTexture runs.
    m_Memory = std::move(memory);
    if (!CreateDeviceTexture()) return fail(kGxErrOutOfVideoMemory);
    return true;
}

bool GxTexture::CreateFromFileMultiBlend(std::u16string_view name, const std::vector<std::u16string>& paths,
                                         uint32_t format, uint32_t mipLevels)
{
    constexpr std::u16string_view kFailed = u"Error/Texture CreateFromFileMultiBlend Failed(Name:\"%s\")\n";
    // An empty list fails without logging.
    if (paths.empty()) return false;
    // Without a device no texture can be made: the pictures are not decoded for nothing.
    GxImage base;
    // The first path is the base. Its size becomes the texture's image size.
    if (!GxGraphics::HasDevice() || !LoadAndDecode(paths[0], base)) {
        ErrorLog(kFailed, paths[0]);
        return false;
    }
    for (size_t i = 1; i < paths.size(); ++i) {
        GxImage top;
        // A later picture that cannot be loaded is logged and skipped, and blending goes on with
        // the rest.
        if (!LoadAndDecode(paths[i], top)) {
            ErrorLog(kFailed, paths[i]);
            continue;
        }
        // Only the overlap blends. For example, a 256x256 base under a 64x512 picture blends a
        // 64x256 area.
        for (uint32_t y = 0; y < std::min(base.height, top.height); ++y)
            for (uint32_t x = 0; x < std::min(base.width, top.width); ++x) base.At(x, y) = BlendOver(top.At(x, y), base.At(x, y));
    }
    if (!CreateTexture(name, static_cast<int>(base.width), static_cast<int>(base.height), format, mipLevels)) return false;
    // Only A8R8G8B8 and A4R4G4B4 receive the blended pixels. Any other format returns true with
    // the texture exactly as CreateTexture made it.
    if (m_Format != kGxFmtA8R8G8B8 && m_Format != kGxFmtA4R4G4B4) return true;
    for (uint32_t y = 0; y < base.height; ++y)
        for (uint32_t x = 0; x < base.width; ++x)
            GxWritePixelArgb(m_Format, MemoryAt(static_cast<int>(x), static_cast<int>(y)), base.At(x, y));
    // The whole storage is uploaded, not just the image area.
    return UploadMemory({0, 0, m_Width, m_Height});
}
