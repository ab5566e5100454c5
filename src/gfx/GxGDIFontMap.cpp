/*
 * Hands out glyphs for one font size and face, rasterising each character the first time it is
 * asked for. Glyphs are packed left to right, row by row, into the newest texture page. GetGlyph
 * looks in the map, Rasterize draws and records, and PageWithRoom opens a new page when the
 * current one has no row left. Returned references stay valid until Clear or SetFont.
 */
#include "gfx/GxGDIFontMap.h"

#include "gfx/GxDisplayWidth.h"
#include "gfx/GxGraphicsTypes.h"
#include "gfx/GxTextureText.h"

namespace {

bool GivesEmptyGlyph(char16_t code)
{
    // C0 and C1 control codes, DEL, and the Basic Multilingual Plane's private-use area.
    return code <= 0x1F || (code >= 0x7F && code <= 0x9F) || (code >= 0xE000 && code <= 0xF8FF);
}

// A page whose texture could not be made still has the page's nominal size,
// so glyph placement (and the number of pages) stays the same.
int StorageWidth(const GxTextureText& texture)
{
    return texture.GetWidth() > 0 ? texture.GetWidth() : GxGDIFontMap::kPageSize;
}

int StorageHeight(const GxTextureText& texture)
{
    return texture.GetHeight() > 0 ? texture.GetHeight() : GxGDIFontMap::kPageSize;
}

}  // namespace

GxGDIFontMap::GxGDIFontMap() : m_Face(kGxDefaultFontFace) {}
GxGDIFontMap::~GxGDIFontMap() = default;

void GxGDIFontMap::SetFont(int size, std::u16string_view face)
{
    Clear();
    m_Size = size;
    m_Face = face.empty() ? std::u16string(kGxDefaultFontFace) : std::u16string(face);
}

const GxGlyph& GxGDIFontMap::GetGlyph(char16_t code)
{
    static const GxGlyph kEmpty;
    if (GivesEmptyGlyph(code)) {
        return kEmpty;
    }
    auto it = m_Glyphs.find(code);
    return it != m_Glyphs.end() ? it->second : Rasterize(code);
}

GxGDIFontMap::Page& GxGDIFontMap::PageWithRoom()
{
    // A page has room while a full row of m_Size still fits below the cursor. At size 16, a cursor
    // at y 496 does not fit, since 512 is not below 512.
    if (!m_Pages.empty() && m_Pages.back().cursorY + m_Size < StorageHeight(*m_Pages.back().texture)) {
        return m_Pages.back();
    }
    Page page;
    page.texture = std::make_unique<GxTextureText>();
    page.texture->CreateTexture(std::u16string_view(u"GDIFontMap"), kPageSize, kPageSize, kGxFmtA4R4G4B4, 1);
    page.texture->SetFontFace(m_Face);
    m_Pages.push_back(std::move(page));
    return m_Pages.back();
}

const GxGlyph& GxGDIFontMap::Rasterize(char16_t code)
{
    ++m_Count;
    Page& page = PageWithRoom();
    GxTextureText& texture = *page.texture;
    GxGlyph glyph;
    glyph.page = &texture;
    glyph.displayWidth = DisplayWidth(code);
    glyph.x = page.cursorX;
    glyph.y = page.cursorY;
    // Display width counts half-width cells: at size 16, width 1 gives 8 pixels and width 2 gives
    // 16.
    glyph.width = glyph.displayWidth * m_Size / 2;
    glyph.height = m_Size;
    glyph.u0 = texture.GetU(static_cast<float>(glyph.x));
    glyph.v0 = texture.GetV(static_cast<float>(glyph.y));
    glyph.u1 = texture.GetU(static_cast<float>(glyph.x + glyph.width));
    glyph.v1 = texture.GetV(static_cast<float>(glyph.y + glyph.height));
    texture.DrawText(std::u16string_view(&code, 1), glyph.x, glyph.y, m_Size, 0xFFFFFFFF);
    page.cursorX += glyph.width;
    // Wraps when a glyph as wide as m_Size might no longer fit on the row.
    if (page.cursorX + m_Size >= StorageWidth(texture)) {
        page.cursorX = 0;
        page.cursorY += m_Size;
    }
    return m_Glyphs.emplace(code, glyph).first->second;
}

void GxGDIFontMap::Clear()
{
    m_Glyphs.clear();
    m_Pages.clear();
    m_Count = 0;
}
