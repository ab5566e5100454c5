// The drawing operations: textured and plain quads on the current render
// target with pre-transformed positions in target pixels. Corner lists are
// always top-left, bottom-left, bottom-right, top-right. Colours are ARGB.
#pragma once

#include "gfx/GxGraphicsTypes.h"

class GxTextureBase;
class GxTextureFlex;

struct GxPoint2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct GxUVRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// Row-vector convention: a point is transformed as (x, y, 0, 1) x m.
struct GxMatrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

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

void DrawQuad(const GxTextureBase* texture, const GxPoint2 corners[4], const GxUVRect& uv, const GxColor diffuse[4],
              const GxColor specular[4], int blendMode);
void DrawSprite(const GxTextureBase* texture, const GxSpriteTransform& transform, const GxRect& source, float du,
                float dv, GxColor diffuse, GxColor specular, int blendMode);
void DrawFlexSprite(const GxTextureFlex* texture, const GxSpriteTransform& transform, GxColor diffuse,
                    GxColor specular, int blendMode);
// Untextured; the fifth colour belongs to the centre.
void DrawRect(const GxRect& rect, const GxColor diffuse[5], const GxColor specular[5], int blendMode);
// Four corners and the centre of a deformed quad; missing lists read as 0.
void DrawFan5(const GxMatrix4& matrix, const GxPoint2 positions[5], const GxPoint2* texCoords, const GxColor* diffuse,
              const GxColor* specular, const GxTextureBase* texture, int blendMode);
