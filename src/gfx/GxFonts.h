// The engine's fonts as one owned object: the open font faces, the bitmap
// font slots and the glyph maps. The core owns one (a test or a benchmark may
// own its own); text drawing and the screens reach the current one through
// the named operations below. The slots and the maps hold textures, so the
// core empties them while the graphics device still exists.
#pragma once

#include <string_view>

#include "base/GxCurrentInstance.h"
#include "base/GxObjectNotCopyable.h"
#include "gfx/GxFontData.h"
#include "gfx/GxFontFaceCache.h"
#include "gfx/GxGDIFontMap.h"

class GxFonts : GxObjectNotCopyable {
public:
    static GxFonts* Current() { return GxCurrentInstance<GxFonts>::Get(); }

    GxFontFaceCache& Faces() { return m_Faces; }
    // Slot `slot` (0..7) and map `index` (0..5); out of range gives the first.
    GxFontData& FontData(int slot);
    GxGDIFontMap& GDIFontMap(int index);

    // "FONT16SYS" and "FONT8NUM" from the fonts folder into slots 0 and 1.
    void LoadDebugFonts();
    // Sets the six maps to the given sizes with the default face.
    void SetUpGDIFontMaps(const int (&sizes)[GxGDIFontMap::kMapCount]);
    // Empties the maps and the slots, then closes the faces.
    void Clear();

private:
    GxFontFaceCache m_Faces;
    GxFontData m_FontData[GxFontData::kSlotCount];
    GxGDIFontMap m_GDIFontMaps[GxGDIFontMap::kMapCount];
    GxCurrentInstance<GxFonts> m_Current{this};
};

// The current fonts' face, slot and map; null while nobody owns fonts (and a
// face also when no Japanese font is installed at all).
GxPlatformFontFace* GxGetFontFace(std::u16string_view faceName, int cellHeight);
GxFontData* GxGetFontData(int slot);
GxGDIFontMap* GxGetGDIFontMap(int index);
