/*
 * Draws text as textured quads. For a bitmap font, each character's quad is laid along one pen
 * line. All its corners are transformed as parts of a single sprite the size of the string's width
 * and line height, so scale, rotation and pivot act on the whole string. For glyph maps, one cell
 * is drawn as a sprite, and the text loop steps cells across columns and rows in integer units
 * scaled at draw time.
 */
#include "gfx/GxTextDraw.h"

#include "gfx/GxDisplayWidth.h"
#include "gfx/GxDraw.h"
#include "gfx/GxFontData.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxSpriteTransform.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureText.h"

void DrawBitmapText(std::u16string_view text, const GxFontData& font, float x, float y, float scaleX, float scaleY,
                    float rotation, float pivotX, float pivotY, GxColor diffuse, GxColor specular, int blendMode)
{
    if (text.empty()) {
        return;
    }
    // The whole string's width and height go with every corner, so pivot fractions refer to the
    // string box rather than to each glyph.
    const float width = static_cast<float>(font.GetTextWidth(text));
    const float height = static_cast<float>(font.GetLineHeight());
    GxSpriteTransform transform;
    transform.x = x;
    transform.y = y;
    transform.scaleX = scaleX;
    transform.scaleY = scaleY;
    transform.rotZ = rotation;
    transform.pivotX = pivotX;
    transform.pivotY = pivotY;
    const GxColor diffuses[4] = {diffuse, diffuse, diffuse, diffuse};
    const GxColor speculars[4] = {specular, specular, specular, specular};
    float pen = 0.0f;
    for (char16_t c : text) {
        const float advance = static_cast<float>(font.GetAdvance(c));
        // Corners run top-left, bottom-left, bottom-right, top-right, spanning the pen position to
        // pen plus advance.
        const GxVector2 corners[4] = {
            GxTransformSpritePoint(transform, pen, 0.0f, width, height),
            GxTransformSpritePoint(transform, pen, height, width, height),
            GxTransformSpritePoint(transform, pen + advance, height, width, height),
            GxTransformSpritePoint(transform, pen + advance, 0.0f, width, height),
        };
        GxFRect uv;
        font.GetGlyphRect(c, uv);
        DrawQuad(font.GetTexture(), corners, uv, diffuses, speculars, blendMode);
        pen += advance;
    }
}

void DrawGlyph(const GxGlyph& glyph, float x, float y, float scaleX, float scaleY, float rotation, float pivotX,
               float pivotY, GxColor diffuse, GxColor specular, int blendMode)
{
    if (!glyph.page || glyph.width <= 0) {
        return;
    }
    GxSpriteTransform transform;
    transform.x = x;
    transform.y = y;
    transform.scaleX = scaleX;
    transform.scaleY = scaleY;
    transform.rotZ = rotation;
    transform.pivotX = pivotX;
    transform.pivotY = pivotY;
    // Source rectangle in page texels, from the cell's origin and size.
    const GxRect source{glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height};
    DrawSprite(glyph.page, transform, source, 0.0f, 0.0f, diffuse, specular, blendMode);
}

void DrawGlyphText(GxGDIFontMap& map, std::u16string_view text, float x, float y, float scaleX, float scaleY,
                   GxColor diffuse, GxColor specular, int blendMode)
{
    int column = 0;
    int row = 0;
    for (char16_t c : text) {
        // The glyph is drawn before the pen moves, so a newline's own glyph, if it has one, is
        // drawn at the end of its row.
        DrawGlyph(map.GetGlyph(c), x + scaleX * static_cast<float>(column), y + scaleY * static_cast<float>(row),
                  scaleX, scaleY, 0.0f, 0.0f, 0.0f, diffuse, specular, blendMode);
        if (c == u'\n') {
            row += map.GetSize();
            column = 0;
        } else {
            // Integer arithmetic: size 16 advances 16 for display width 2 and 8 for width 1; size
            // 15 with width 1 truncates to 7.
            column += map.GetSize() * DisplayWidth(c) / 2;
        }
    }
}
