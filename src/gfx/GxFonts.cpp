// The fonts' start-up and shutdown steps, and the engine's way to the
// current fonts.
#include "gfx/GxFonts.h"

#include <string>

#include "data/GxSystemConfig.h"

namespace {

int SlotOrFirst(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

}  // namespace

GxFontData& GxFonts::FontData(int slot)
{
    return m_FontData[SlotOrFirst(slot, GxFontData::kSlotCount)];
}

GxGDIFontMap& GxFonts::GDIFontMap(int index)
{
    return m_GDIFontMaps[SlotOrFirst(index, GxGDIFontMap::kMapCount)];
}

void GxFonts::LoadDebugFonts()
{
    const std::u16string folder(GxSystemConfig::GetFolder(GxFolderRole::Fonts));
    // Codes 32..126 are 95 cells of 8 x 16 at 16 a row, so they span 6 rows: 128 x 96 pixels.
    m_FontData[0].CreateFromTexture(u"FONT16SYS", folder + u"FONT16SYS.png", 32, 126, 8, 16, 16);
    // Codes 32..57 are 26 cells at 7 a row, spanning 4 rows: 56 x 64 pixels.
    m_FontData[1].CreateFromTexture(u"FONT8NUM", folder + u"FONT8NUM.png", 32, 57, 8, 16, 7);
}

void GxFonts::SetUpGDIFontMaps(const int (&sizes)[GxGDIFontMap::kMapCount])
{
    for (int i = 0; i < GxGDIFontMap::kMapCount; ++i) {
        // SetFont empties each map before the new size takes effect, so glyphs rasterised at the
        // old size are dropped.
        m_GDIFontMaps[i].SetFont(sizes[i]);
    }
}

void GxFonts::Clear()
{
    for (GxGDIFontMap& map : m_GDIFontMaps) {
        map.Clear();
    }
    for (GxFontData& font : m_FontData) {
        font.Clear();
    }
    m_Faces.Clear();
}

GxPlatformFontFace* GxGetFontFace(std::u16string_view faceName, int cellHeight)
{
    GxFonts* fonts = GxFonts::Current();
    // Even with fonts present, Get gives null when the face cannot be opened.
    return fonts ? fonts->Faces().Get(faceName, cellHeight) : nullptr;
}

GxFontData* GxGetFontData(int slot)
{
    GxFonts* fonts = GxFonts::Current();
    // The slots are fixed arrays, so the pointer stays valid while this GxFonts object lives.
    return fonts ? &fonts->FontData(slot) : nullptr;
}

GxGDIFontMap* GxGetGDIFontMap(int index)
{
    GxFonts* fonts = GxFonts::Current();
    return fonts ? &fonts->GDIFontMap(index) : nullptr;
}
