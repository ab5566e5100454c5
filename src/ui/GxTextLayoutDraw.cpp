// Drawing a laid-out text; see the header.
#include "ui/GxTextLayoutDraw.h"

#include <algorithm>

#include "data/GxSystemConfig.h"
#include "gfx/GxDisplayWidth.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxTextDraw.h"
#include "scene/GxTaskActor.h"
#include "ui/GxTextLayout.h"
#include "ui/GxWidgetText.h"

namespace {

// Blend mode for the shadows of the main characters, used whatever the frame's own mode is. Ruby
// shadows use the frame's mode instead.
constexpr int kAlphaBlend = 2;

// Built once per draw call, holding the frame, the shadow switch and a shadow colour whose alpha
// is already scaled by the frame's alpha.
struct GlyphPainter {
    const GxTextDrawFrame& frame;
    bool useShadow;
    uint32_t shadow;

    // A glyph over its shadow, `shadowOffset` units down and right.
    void Paint(const GxGlyph& glyph, float px, float py, float shadowOffset, int shadowBlend, uint32_t color) const
    {
        // A glyph with no page is skipped whole, shadow included.
        if (!glyph.page) {
            return;
        }
        // The shadow goes first so that the glyph drawn after it covers it.
        if (useShadow) {
            Draw(glyph, px + shadowOffset, py + shadowOffset, shadow, shadowBlend);
        }
        Draw(glyph, px, py, color, frame.blendMode);
    }

    void Draw(const GxGlyph& glyph, float px, float py, uint32_t color, int blend) const
    {
        // Points are in layout units: scaled, then moved by the world position. For example, px 10
        // at scaleX 2 with world.x 100 lands at 120. The same scale also sizes the glyph.
        DrawGlyph(glyph, px * frame.scaleX + frame.world.x, py * frame.scaleY + frame.world.y, frame.scaleX,
                  frame.scaleY, 0.0f, 0.0f, 0.0f, color, 0, blend);
    }
};

// The text window (ownColors) and characters laid out under a colour command keep their stored
// colour. All others take the configured read or normal message colour at draw time, so changing
// readColor recolours text that is already laid out.
uint32_t CharacterColor(const GxShowChar& shown, const GxTextDrawFrame& frame)
{
    if (frame.ownColors || shown.m_ChangeColorFlag) {
        return shown.m_Color;
    }
    return frame.readColor ? GxSystemConfig::kMessageReadTextColor : GxSystemConfig::kMessageTextColor;
}

}  // namespace

// Only the actor's world position and visual parameters are copied. drawRubies, rubyMargin,
// readColor and ownColors keep their defaults for the caller to set.
GxTextDrawFrame GxActorTextFrame(const GxTaskActor& actor)
{
    const GxActorVisualParam& visual = actor.GetVisual();
    GxTextDrawFrame frame;
    frame.world = actor.GetWorldPos();
    frame.scaleX = visual.m_Scale.x;
    frame.scaleY = visual.m_Scale.y;
    frame.alpha = visual.m_Alpha;
    frame.blendMode = visual.m_BlendMode;
    return frame;
}

std::vector<GxRubyGlyphPlace> GxPlaceRubyGlyphs(const GxTextLayout& layout)
{
    const int size = layout.m_RubyFontSize;
    std::vector<GxRubyGlyphPlace> places;
    for (const GxRubyRecord& ruby : layout.m_Rubies) {
        // The centring offset is computed in integers before the float conversion. A base 48 wide
        // under a ruby 20 wide gives 14; a ruby 30 wide over a base 20 wide gives -5.
        float x = ruby.m_OffsetPos.x + static_cast<float>((ruby.m_RubyUnderCharWidth - ruby.m_RubyCharWidth) / 2);
        float y = ruby.m_OffsetPos.y;
        const auto wrap = [&] {
            // This runs before the first character and after each advance. With width 800 and size
            // 12, x 788 already wraps to x 0 on the next line pitch.
            if (static_cast<float>(layout.m_TextRegionWidth) <= static_cast<float>(size) + x) {
                x = 0.0f;
                y += static_cast<float>(layout.m_TextTotalHeight);
            }
        };
        wrap();
        for (const char16_t c : ruby.m_Text) {
            // Besides the region's left edge, each place is shifted right by one ruby font size.
            places.push_back({c, static_cast<float>(layout.m_TextRegionLeft + size) + x,
                              static_cast<float>(layout.m_TextRegionTop) + y});
            // A width-2 character at size 12 advances 12 and a width-1 character advances 6. The
            // integer division drops the half for odd sizes.
            x += static_cast<float>(DisplayWidth(c) * size / 2);
            wrap();
        }
    }
    return places;
}

void GxDrawTextLayout(const GxTextLayout& layout, const GxTextDrawFrame& frame)
{
    // Both glyph maps are needed; if either index has no map, nothing at all is drawn.
    GxGDIFontMap* textFont = GxGetGDIFontMap(layout.m_TextFontIndex);
    GxGDIFontMap* rubyFont = GxGetGDIFontMap(layout.m_RubyFontIndex);
    if (!textFont || !rubyFont) {
        return;
    }
    const GlyphPainter painter{frame, layout.m_UseShadow, GxScaleAlpha(layout.m_ShadowColor, frame.alpha)};
    if (frame.drawRubies) {
        // Every ruby uses the layout's current text colour, not the colours stored per character.
        const uint32_t color = GxScaleAlpha(layout.m_TextColor, frame.alpha);
        for (const GxRubyGlyphPlace& place : GxPlaceRubyGlyphs(layout)) {
            painter.Paint(rubyFont->GetGlyph(place.code), place.x, place.y, 1.0f, frame.blendMode, color);
        }
    }
    const auto left = static_cast<float>(layout.m_TextRegionLeft);
    // Only the characters are pushed down by rubyMargin; ruby places are measured from the
    // region's top without it.
    const auto top = static_cast<float>(layout.m_TextRegionTop + frame.rubyMargin);
    for (const GxShowChar& shown : layout.m_ShowChars) {
        // Characters get a shadow 2 units away in kAlphaBlend, where rubies get 1 unit in the
        // frame's mode.
        painter.Paint(textFont->GetGlyph(shown.m_Char), left + shown.m_OffsetPos.x, top + shown.m_OffsetPos.y, 2.0f, kAlphaBlend,
                      GxScaleAlpha(CharacterColor(shown, frame), frame.alpha));
    }
}
