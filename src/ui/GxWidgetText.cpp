// Widget text style, cell layout and outlined glyphs; see the header.
#include "ui/GxWidgetText.h"

#include <algorithm>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxSystemConfig.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxTextDraw.h"

namespace {

// Forces a line break in cell text; it takes no placement and no width.
constexpr char16_t kLineBreak = u'|';

}  // namespace

uint32_t GxScaleAlpha(uint32_t argb, int alpha)
{
    // Only the top byte changes, and the division truncates: 0x80FFFFFF at alpha 128 becomes
    // 0x40FFFFFF (128*128/255 = 64). The RGB bytes are kept as they are.
    const uint32_t scaled = (argb >> 24) * static_cast<uint32_t>(std::clamp(alpha, 0, 255)) / 255;
    return scaled << 24 | (argb & 0x00FFFFFF);
}

GxWidgetTextStyle::GxWidgetTextStyle(int fontIndex, const GxSystemConfig& config) : m_EdgeColor(GxSystemConfig::kEdgeColor)
{
    // The size is taken from the configuration here, and the edge colour from its constant.
    SetFontIndex(fontIndex, config);
}

void GxWidgetTextStyle::SetFontIndex(int index, const GxSystemConfig& config)
{
    m_TextFontIndex = index;
    // The size is re-read whenever the index changes, keeping the pair consistent. Load restores
    // both fields without consulting the configuration.
    m_TextFontSize = config.GetFontSize(index);
}

void GxWidgetTextStyle::DrawGlyph(const GxGlyph& glyph, float x, float y, float scaleX, float scaleY, int alpha,
                                  int blendMode) const
{
    // The offsets are added after scaling, so the outline stays one unit wide whatever scaleX and
    // scaleY are.
    constexpr float kOutline[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    if (m_UseEdge) {
        const uint32_t edge = GxScaleAlpha(m_EdgeColor, alpha);
        for (const auto& offset : kOutline) {
            ::DrawGlyph(glyph, x + offset[0], y + offset[1], scaleX, scaleY, 0.0f, 0.0f, 0.0f, edge, 0, blendMode);
        }
    }
    ::DrawGlyph(glyph, x, y, scaleX, scaleY, 0.0f, 0.0f, 0.0f, GxScaleAlpha(m_TextColor, alpha), 0, blendMode);
}

// Field order here must match Load's.
void GxWidgetTextStyle::Save(GxContentWriterBase& writer) const
{
    writer.WriteS32("m_TextFontIndex", m_TextFontIndex);
    writer.WriteS32("m_TextFontSize", m_TextFontSize);
    writer.WriteU32("m_TextColor", m_TextColor);
    writer.WriteU32("m_EdgeColor", m_EdgeColor);
    writer.WriteBool("m_UseEdge", m_UseEdge);
}

void GxWidgetTextStyle::Load(GxContentReaderBase& reader)
{
    m_TextFontIndex = reader.ReadS32("m_TextFontIndex");
    m_TextFontSize = reader.ReadS32("m_TextFontSize");
    m_TextColor = reader.ReadU32("m_TextColor");
    m_EdgeColor = reader.ReadU32("m_EdgeColor");
    m_UseEdge = reader.ReadBool("m_UseEdge");
}

std::vector<GxTextPlacement> GxLayOutCellText(std::u16string_view text, int fontSize, int autoAlign, int clientLeft,
                                              int clientTop, int clientWidth)
{
    // Each display-width unit is half the font size, in integer arithmetic.
    const auto advance = [fontSize](char16_t c) { return fontSize * DisplayWidth(c) / 2; };
    int lineWidth = clientWidth;
    // The text is measured only for centring without "|". Otherwise lineWidth stays clientWidth
    // and x0 becomes 0, so the text starts at the left.
    if (autoAlign != 0 && text.find(kLineBreak) == std::u16string_view::npos) {
        lineWidth = 0;
        for (const char16_t c : text) lineWidth += advance(c);
    }
    // With client 200 and text 120, x0 is 40. Text 300 wide is clamped, so x0 is 0, never
    // negative.
    const int x0 = (clientWidth - std::min(lineWidth, clientWidth)) / 2;
    std::vector<GxTextPlacement> placements;
    int x = 0;
    int y = 0;
    for (const char16_t c : text) {
        if (c == kLineBreak) {
            // A "|" moves down one font size and back to the left, placing nothing.
            y += fontSize;
            x = 0;
            continue;
        }
        placements.push_back({c, x0 + clientLeft + x, clientTop + y});
        x += advance(c);
        // Checked after placing, against clientWidth alone and without x0. With fontSize 16 and
        // clientWidth 100, x reaching 84 wraps because 100 >= 100.
        if (fontSize + x >= clientWidth) {
            y += fontSize;
            x = 0;
        }
    }
    return placements;
}

void GxDrawOutlinedText(GxGDIFontMap& font, std::u16string_view text, float x, float y, uint32_t outline,
                        uint32_t color, uint32_t second, int blendMode)
{
    // The four diagonal copies are drawn in the outline colour with 0 as the second colour; only
    // the final copy gets `second`.
    for (const float dx : {-1.0f, 1.0f}) {
        for (const float dy : {-1.0f, 1.0f}) {
            DrawGlyphText(font, text, x + dx, y + dy, 1.0f, 1.0f, outline, 0, blendMode);
        }
    }
    DrawGlyphText(font, text, x, y, 1.0f, 1.0f, color, second, blendMode);
}

void GxDrawPlacedText(const std::vector<GxTextPlacement>& placements, const GxWidgetTextStyle& style,
                      const GxVec4& world, float scaleX, float scaleY, int alpha, int blendMode)
{
    GxGDIFontMap* font = GxGetGDIFontMap(style.m_TextFontIndex);
    // An index without a glyph map draws nothing.
    if (!font) {
        return;
    }
    for (const GxTextPlacement& place : placements) {
        // Integer places are scaled and then moved to the world position, while the style applies
        // its outline and alpha.
        style.DrawGlyph(font->GetGlyph(place.code), static_cast<float>(place.x) * scaleX + world.x,
                        static_cast<float>(place.y) * scaleY + world.y, scaleX, scaleY, alpha, blendMode);
    }
}
