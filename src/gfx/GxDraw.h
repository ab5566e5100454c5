// The drawing operations: textured and plain quads on the current render
// target with pre-transformed positions in target pixels. Corner lists are
// always top-left, bottom-left, bottom-right, top-right. Colours are ARGB.
// Texture rectangles are (u0, v0, u1, v1) as left, top, right, bottom;
// matrices use the row-vector convention: (x, y, 0, 1) x m.
#pragma once

#include "base/GxGeometry.h"
#include "gfx/GxGraphicsTypes.h"

class GxTextureBase;
class GxTextureFlex;

struct GxSpriteTransform {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotX = 0.0f;  // radians
    float rotY = 0.0f;
    float rotZ = 0.0f;
    float pivotX = 0.0f;  // fraction of the source size
    float pivotY = 0.0f;
};

void DrawQuad(const GxTextureBase* texture, const GxVector2 corners[4], const GxFRect& uv, const GxColor diffuse[4],
              const GxColor specular[4], int blendMode);
void DrawSprite(const GxTextureBase* texture, const GxSpriteTransform& transform, const GxRect& source, float du,
                float dv, GxColor diffuse, GxColor specular, int blendMode);
void DrawFlexSprite(const GxTextureFlex* texture, const GxSpriteTransform& transform, GxColor diffuse,
                    GxColor specular, int blendMode);
// Untextured; the fifth colour belongs to the centre.
void DrawRect(const GxRect& rect, const GxColor diffuse[5], const GxColor specular[5], int blendMode);
// Four corners and the centre of a deformed quad; missing lists read as 0.
void DrawFan5(const GxMatrix& matrix, const GxVector2 positions[5], const GxVector2* texCoords, const GxColor* diffuse,
              const GxColor* specular, const GxTextureBase* texture, int blendMode);
