// Text on widgets: the style text widgets share (glyph map, size, colour,
// outline), the one-line-centred layout of text buttons and text panels,
// and drawing glyphs over their outline.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "task/GxTaskBase.h"

class GxContentWriterBase;
class GxContentReaderBase;
class GxSystemConfig;
class GxGDIFontMap;
struct GxGlyph;

class GxWidgetTextStyle {
public:
    GxWidgetTextStyle(int fontIndex, const GxSystemConfig& config);

    // The glyph map and the size the configuration gives it.
    void SetFontIndex(int index, const GxSystemConfig& config);
    // The glyph drawn at the four diagonal neighbours of its point in the
    // edge colour (when outlined), then at the point in the text colour;
    // both alphas are scaled by `alpha` / 255.
    void DrawGlyph(const GxGlyph& glyph, float x, float y, float scaleX, float scaleY, int alpha, int blendMode) const;
    // "m_TextFontIndex", "m_TextFontSize", "m_TextColor", "m_EdgeColor", "m_UseEdge".
    void Save(GxContentWriterBase& writer) const;
    void Load(GxContentReaderBase& reader);

    int32_t m_TextFontIndex = 0;
    int32_t m_TextFontSize = 0;
    uint32_t m_TextColor = 0xFFFFFFFF;
    uint32_t m_EdgeColor;
    bool m_UseEdge = true;
};

// `argb` with its alpha scaled by `alpha` / 255 (clamped to 0..255).
uint32_t GxScaleAlpha(uint32_t argb, int alpha);

// A character's place relative to the widget.
struct GxTextPlacement {
    char16_t code;
    int x;
    int y;
};

// Text in whole font cells across a client area: centred when `autoAlign`
// is set and the text has no "|" (which breaks a line and is not drawn);
// after any character a line with no room left for a full cell wraps.
std::vector<GxTextPlacement> GxLayOutCellText(std::u16string_view text, int fontSize, int autoAlign, int clientLeft,
                                              int clientTop, int clientWidth);
// A line of text in glyph map `font` at (x, y), over its outline: the text
// drawn in `outline` at the four diagonal neighbours first.
void GxDrawOutlinedText(GxGDIFontMap& font, std::u16string_view text, float x, float y, uint32_t outline,
                        uint32_t color, uint32_t second, int blendMode);
// Draws placed text with glyph map `style.m_TextFontIndex`: each place is
// scaled and moved to `world`.
void GxDrawPlacedText(const std::vector<GxTextPlacement>& placements, const GxWidgetTextStyle& style,
                      const GxVec4& world, float scaleX, float scaleY, int alpha, int blendMode);
