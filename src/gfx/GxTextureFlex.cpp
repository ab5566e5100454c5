// Tiled textures; see the header.
#include "gfx/GxTextureFlex.h"

#include <algorithm>
#include <cstring>

#include "base/GxLog.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxPixelFormat.h"
#include "gfx/GxSurface.h"

GxTextureFlex::~GxTextureFlex()
{
    ReleaseAll();
}

void GxTextureFlex::ClearResource()
{
    // The tiles are owned by unique pointers, so clearing the vector destroys them.
    m_Tiles.clear();
    m_Format = 0;
    m_ImageWidth = m_ImageHeight = m_Columns = m_Rows = 0;
}

uint32_t GxTextureFlex::GetMemorySize() const
{
    // Whole tiles are counted. A 300x200 picture at 4 bytes per pixel uses 3x2 tiles: 6*128*128*4
    // = 393216 bytes, compared with 240000 for the picture itself.
    return static_cast<uint32_t>(kTileSize * kTileSize * m_Columns * m_Rows) * GxBytesPerPixel(m_Format);
}

GxTexture* GxTextureFlex::GetTile(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_Columns || row >= m_Rows) return nullptr;
    // Tiles are stored row by row. Out-of-range positions give null.
    return m_Tiles[static_cast<size_t>(row * m_Columns + column)].get();
}

bool GxTextureFlex::CreateTexture(std::u16string_view name, int width, int height, uint32_t format)
{
    ReleaseAll();
    SetType(OBJTYPE_FLEXTEXTURE);
    SetName(name);
    m_Format = format ? format : GxGraphics::GetTextureFormat();
    m_ImageWidth = width;
    m_ImageHeight = height;
    // Counts round up. A width of 300 gives (300+127)/128 = 3 columns.
    m_Columns = width > 0 ? (width + kTileSize - 1) / kTileSize : 0;
    m_Rows = height > 0 ? (height + kTileSize - 1) / kTileSize : 0;
    bool ok = m_Columns > 0 && m_Rows > 0 && GxGraphics::HasDevice();
    // Each tile is a 128x128 texture with one mip level, named after this texture. The loop stops
    // at the first failure, and the failed tile is still pushed. A zero size or a missing device
    // fails before the loop and is logged with the invalid-argument code.
    for (int i = 0; ok && i < m_Columns * m_Rows; ++i) {
        auto tile = std::make_unique<GxTexture>();
        ok = tile->CreateTexture(name, kTileSize, kTileSize, m_Format, 1);
        m_Tiles.push_back(std::move(tile));
    }
    if (!ok)
        ErrorLog(u"Error/FlexTexture CreateTexture Failed(Name:\"%s\" Size:%d,%d %s)\n", GetName(), width, height,
                 GxResultCodeText(kGxErrInvalidArg));
    return FinishCreation(ok);
}

bool GxTextureFlex::CreateFromFile(std::u16string_view path, uint32_t format, uint32_t filter)
{
    GxSurface picture;
    // The picture is decoded into a scratch A8R8G8B8 surface first. The grid is then sized from
    // the decoded size.
    if (!picture.CreateScratchFromFile(path, kGxFmtA8R8G8B8, filter)) return false;
    if (!CreateTexture(path, picture.GetWidth(), picture.GetHeight(), format)) return false;
    return LoadFromSurface(picture);
}

bool GxTextureFlex::LoadFromSurface(const GxSurface& surface)
{
    if (m_Tiles.empty() || !surface.GetBits() || surface.GetWidth() < m_ImageWidth || surface.GetHeight() < m_ImageHeight)
        return false;
    const uint32_t sourceFormat = surface.GetFormat();
    const uint32_t sourceBytes = GxBytesPerPixel(sourceFormat);
    for (int row = 0; row < m_Rows; ++row) {
        for (int column = 0; column < m_Columns; ++column) {
            GxTexture& tile = *GetTile(column, row);
            const int left = column * kTileSize;
            const int top = row * kTileSize;
            // The rect is given in tile coordinates, so right and bottom are the copied width and
            // height. For a width of 300, column 2 starts at 256 and copies min(128, 44) = 44
            // columns.
            const GxRect part{0, 0, std::min(kTileSize, m_ImageWidth - left), std::min(kTileSize, m_ImageHeight - top)};
            GxTexture::LockedRect locked;
            // A failed lock returns false, leaving the earlier tiles already filled.
            if (!tile.LockRect(&part, locked, false)) return false;
            const uint32_t tileBytes = GxBytesPerPixel(locked.format);
            for (int y = 0; y < part.bottom; ++y) {
                const uint8_t* src = surface.GetBits() + static_cast<size_t>(top + y) * surface.GetPitch() +
                                     static_cast<size_t>(left) * sourceBytes;
                uint8_t* dst = locked.bits + static_cast<size_t>(y) * locked.pitch;
                for (int x = 0; x < part.right; ++x)
                    GxWritePixelArgb(locked.format, dst + x * tileBytes, GxReadPixelArgb(sourceFormat, src + x * sourceBytes));
            }
            tile.UnlockRect();
        }
    }
    return true;
}
