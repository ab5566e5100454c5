// Drawing text as textured quads: from a bitmap font, and from glyph maps.
#pragma once

#include <string_view>

#include "gfx/GxGraphicsTypes.h"

class GxFontData;
class GxGDIFontMap;
struct GxGlyph;

// The whole string is placed like one sprite of (text width x line height):
// the pivot is a fraction of that size, scale and rotation turn it as one.
void DrawBitmapText(std::u16string_view text, const GxFontData& font, float x, float y, float scaleX, float scaleY,
                    float rotation, float pivotX, float pivotY, GxColor diffuse, GxColor specular, int blendMode);
// Nothing for an empty glyph.
void DrawGlyph(const GxGlyph& glyph, float x, float y, float scaleX, float scaleY, float rotation, float pivotX,
               float pivotY, GxColor diffuse, GxColor specular, int blendMode);
// Advances by size x display width / 2 per character; "\n" starts a new row.
void DrawGlyphText(GxGDIFontMap& map, std::u16string_view text, float x, float y, float scaleX, float scaleY,
                   GxColor diffuse, GxColor specular, int blendMode);
