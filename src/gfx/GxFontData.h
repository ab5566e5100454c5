// Bitmap fonts: a picture cut into a grid of cells, one per character code
// of a range, for debug overlays and list widgets. Eight slots exist; the
// engine loads "FONT16SYS" and "FONT8NUM" into slots 0 and 1 at startup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/GxDraw.h"

class GxTexture;

class GxFontData {
public:
    static constexpr int kSlotCount = 8;
    static constexpr size_t kHeaderSize = 96;

    struct GlyphRecord {
        uint16_t x = 0;
        uint16_t y = 0;
        uint16_t advance = 0;
        uint16_t reserved = 0;
    };

    GxFontData();
    virtual ~GxFontData();

    void Clear();
    // Cells of `cellWidth` x `lineHeight`, `perRow` to a row, codes first..last.
    bool CreateFromTexture(std::u16string_view name, std::u16string_view picturePath, int first, int last,
                           int cellWidth, int lineHeight, int perRow);
    // A font file (96-byte header and one 8-byte record per code) and its picture.
    bool CreateFromFile(std::u16string_view fontPath, std::u16string_view picturePath);

    bool HasGlyph(int code) const { return !m_Glyphs.empty() && code >= m_First && code <= m_Last; }
    // False (and zeros) for a code outside the font.
    bool GetGlyphRect(int code, GxFRect& rect) const;
    int GetAdvance(int code) const;
    int GetTextWidth(std::u16string_view text) const;
    int GetLineHeight() const { return m_LineHeight; }
    int GetCellWidth() const { return m_CellWidth; }
    const std::u16string& GetName() const { return m_Name; }
    // The picture; null when it could not be loaded.
    const GxTexture* GetTexture() const;

private:
    bool LoadPicture(std::u16string_view picturePath);

    std::u16string m_Name;
    int m_First = 0;
    int m_Last = -1;
    int m_CellWidth = 0;
    int m_LineHeight = 0;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    std::vector<GlyphRecord> m_Glyphs;
    std::unique_ptr<GxTexture> m_Texture;
};
