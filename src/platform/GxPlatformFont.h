// Grey glyph bitmaps from FreeType, with the metrics text layout was made
// for on Windows: a face is sized so that ascent + descent equals the
// requested cell height, glyph boxes sit where the Windows glyph outline call
// puts them, and grey levels run 0..64. Face names are resolved through
// fontconfig, always to a font with Japanese glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxObjectNotCopyable.h"

struct GxFontResolution {
    std::string file;
    int faceIndex = 0;
    std::u16string family;
    // The face named was not found (or has no Japanese glyphs): the default
    // Japanese font stands in for it.
    bool fellBack = false;
};

// Resolves a face name ("ＭＳ ゴシック", "MS Mincho", "IPAGothic", ...) once and
// remembers the answer. Empty file when no Japanese font is installed.
const GxFontResolution& GxPlatformResolveFontFace(std::u16string_view faceName);

struct GxGlyphBitmap {
    int boxWidth = 0;
    int boxHeight = 0;
    // Left edge relative to the pen, and top edge above the baseline.
    int originX = 0;
    int originY = 0;
    int advance = 0;
    // The font has no glyph for the character: this is its missing-glyph box.
    bool missing = false;
    // boxWidth x boxHeight grey levels 0..64, rows top to bottom, no padding.
    std::vector<uint8_t> levels;
};

class GxPlatformFontFace : GxObjectNotCopyable {
public:
    GxPlatformFontFace();
    ~GxPlatformFontFace();

    bool Open(const GxFontResolution& resolution, int cellHeight);
    bool IsOpen() const;
    int GetAscent() const { return m_Ascent; }
    int GetDescent() const { return m_Descent; }
    int GetCellHeight() const { return m_Ascent + m_Descent; }
    // A character the font lacks renders as the font's missing-glyph box.
    bool Render(char32_t code, GxGlyphBitmap& glyph);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    int m_Ascent = 0;
    int m_Descent = 0;
};

// FreeType's 256 grey levels to the 65 levels of the Windows glyph call.
inline uint8_t GxGrayLevel65(uint8_t gray256)
{
    return static_cast<uint8_t>((gray256 * 64 + 127) / 255);
}
