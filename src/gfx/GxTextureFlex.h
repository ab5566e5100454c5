// A picture of any size held as a grid of 128 x 128 managed textures, so
// that large pictures need no huge power-of-two texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gfx/GxD3DResourceBase.h"
#include "gfx/GxTexture.h"

class GxSurface;

class GxTextureFlex : public GxD3DResourceBase {
public:
    static constexpr int kTileSize = 128;

    GxTextureFlex() = default;
    ~GxTextureFlex() override;

    uint32_t GetMemorySize() const override;

    bool CreateTexture(std::u16string_view name, int width, int height, uint32_t format);
    bool CreateFromFile(std::u16string_view path, uint32_t format, uint32_t filter);
    // Copies each tile's part of the surface (a memory surface of at least
    // the picture's size) into the tile's top-left.
    bool LoadFromSurface(const GxSurface& surface);

    int GetColumns() const { return m_Columns; }
    int GetRows() const { return m_Rows; }
    int GetImageWidth() const { return m_ImageWidth; }
    int GetImageHeight() const { return m_ImageHeight; }
    int GetTileWidth() const { return kTileSize; }
    int GetTileHeight() const { return kTileSize; }
    uint32_t GetFormat() const { return m_Format; }
    GxTexture* GetTile(int column, int row) const;

protected:
    void ClearResource() override;

private:

    std::vector<std::unique_ptr<GxTexture>> m_Tiles;  // row by row
    uint32_t m_Format = 0;
    int m_ImageWidth = 0;
    int m_ImageHeight = 0;
    int m_Columns = 0;
    int m_Rows = 0;
};
