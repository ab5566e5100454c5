/*
 * Builds a bitmap font's glyph table, either as a uniform grid over a picture or from a font file
 * of 8-byte records, and answers placement and width questions per code. Both creation paths call
 * Clear first, then fill the range m_First..m_Last with one GlyphRecord per code. The texture made
 * by LoadPicture turns record positions into texture coordinates. After a failed creation,
 * HasGlyph is false for every code.
 */
#include "gfx/GxFontData.h"

#include "base/GxLog.h"
#include "base/GxByteOrder.h"
#include "data/GxFile.h"
#include "gfx/GxTexture.h"

namespace {

constexpr size_t kMaxNameChars = 15;
constexpr size_t kGlyphRecordSize = 8;

}  // namespace

GxFontData::GxFontData() = default;
GxFontData::~GxFontData() = default;

// A last code one below the first is the empty range.
void GxFontData::Clear()
{
    m_Name.clear();
    m_First = 0;
    m_Last = -1;
    m_CellWidth = m_LineHeight = m_TextureWidth = m_TextureHeight = 0;
    m_Glyphs.clear();
    m_Texture.reset();
}

const GxTexture* GxFontData::GetTexture() const
{
    // A texture of width 0 is one whose picture did not load.
    return m_Texture && m_Texture->GetWidth() > 0 ? m_Texture.get() : nullptr;
}

bool GxFontData::LoadPicture(std::u16string_view picturePath)
{
    m_Texture = std::make_unique<GxTexture>();
    // A missing picture is reported by the texture; the table stays usable.
    const bool loaded = m_Texture->CreateFromFile(picturePath, 0, 1, 0, true);
    m_TextureWidth = m_Texture->GetWidth();
    m_TextureHeight = m_Texture->GetHeight();
    return loaded;
}

bool GxFontData::CreateFromTexture(std::u16string_view name, std::u16string_view picturePath, int first, int last,
                                   int cellWidth, int lineHeight, int perRow)
{
    Clear();
    LoadPicture(picturePath);
    m_First = first;
    m_Last = last;
    m_CellWidth = cellWidth;
    m_LineHeight = lineHeight;
    m_Name = name.substr(0, kMaxNameChars);
    // Rejects a non-positive per-row count, an empty range, and more than 65536 codes. The picture
    // stays loaded and the range is emptied.
    if (perRow <= 0 || last < first || last - first > 0xFFFF) {
        ErrorLog(u"Error/GxFontData CreateFromTexture Failed(Name:\"%s\")\n", name);
        m_Last = m_First - 1;
        return false;
    }
    // Code first + i sits in column i % perRow and row i / perRow. In slot 0 (8 x 16 cells, 16 a
    // row, from code 32), 'A' is i = 33, at x 8 and y 32.
    for (int i = 0; i <= last - first; ++i) {
        m_Glyphs.push_back({static_cast<uint16_t>(cellWidth * (i % perRow)), static_cast<uint16_t>(lineHeight * (i / perRow)),
                            static_cast<uint16_t>(cellWidth), 0});
    }
    return true;
}

bool GxFontData::CreateFromFile(std::u16string_view fontPath, std::u16string_view picturePath)
{
    Clear();
    GxBinBuffer file;
    const bool read = GxFileLoad(file, fontPath, true, false);
    const uint8_t* bytes = file.GetData();
    // Header fields are read only from a file long enough to hold the header. Otherwise 0 and -1
    // leave an empty range that is rejected below.
    const int first = read && file.GetSize() >= kHeaderSize ? GxReadLE16(bytes + 16) : 0;
    const int last = read && file.GetSize() >= kHeaderSize ? GxReadLE16(bytes + 20) : -1;
    // The header's counts are checked against what the file holds.
    const size_t needed = kHeaderSize + static_cast<size_t>(last - first + 1) * kGlyphRecordSize;
    if (!read || file.GetSize() < kHeaderSize || last < first || file.GetSize() < needed) {
        ErrorLog(u"Error/GxFontData CreateFromFile Failed(Name:\"%s\")\n", fontPath);
        return false;
    }
    // Unlike CreateFromTexture, the picture loads only once the file has passed the checks.
    LoadPicture(picturePath);
    m_First = first;
    m_Last = last;
    m_CellWidth = static_cast<int32_t>(GxReadLE32(bytes + 40));
    m_LineHeight = static_cast<int32_t>(GxReadLE32(bytes + 44));
    // At most 15 UTF-16 units, stopping at the first zero.
    for (size_t i = 0; i < kMaxNameChars; ++i) {
        const char16_t c = GxReadLE16(bytes + 64 + 2 * i);
        if (c == 0) {
            break;
        }
        m_Name.push_back(c);
    }
    for (int i = 0; i <= last - first; ++i) {
        // Record i follows the header at 96 + 8i and holds x, y, advance, then the reserved word.
        const uint8_t* record = bytes + kHeaderSize + static_cast<size_t>(i) * kGlyphRecordSize;
        m_Glyphs.push_back({GxReadLE16(record), GxReadLE16(record + 2), GxReadLE16(record + 4), GxReadLE16(record + 6)});
    }
    return true;
}

bool GxFontData::GetGlyphRect(int code, GxFRect& rect) const
{
    rect = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!HasGlyph(code) || !m_Texture) {
        return false;
    }
    const GlyphRecord& r = m_Glyphs[static_cast<size_t>(code - m_First)];
    // The rect spans the glyph's advance across and the font's line height down, in the texture's
    // coordinates.
    rect = {m_Texture->GetU(r.x), m_Texture->GetV(r.y), m_Texture->GetU(static_cast<float>(r.x + r.advance)),
            m_Texture->GetV(static_cast<float>(r.y + m_LineHeight))};
    return true;
}

int GxFontData::GetAdvance(int code) const
{
    return HasGlyph(code) ? m_Glyphs[static_cast<size_t>(code - m_First)].advance : m_CellWidth;
}

int GxFontData::GetTextWidth(std::u16string_view text) const
{
    int width = 0;
    // Each UTF-16 unit is measured on its own; a unit outside the font adds the cell width.
    for (char16_t c : text) {
        width += GetAdvance(c);
    }
    return width;
}
