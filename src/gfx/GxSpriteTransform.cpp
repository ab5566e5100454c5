// Sprite point transform; see the header.
#include "gfx/GxSpriteTransform.h"

#include <cmath>

GxVector2 GxTransformSpritePoint(const GxSpriteTransform& t, float px, float py, float width, float height)
{
    float x = (px - t.pivotX * width) * t.scaleX;
    float y = (py - t.pivotY * height) * t.scaleY;
    float z = 0.0f;
    if (t.rotZ != 0.0f) {
        const float c = std::cos(t.rotZ);
        const float s = std::sin(t.rotZ);
        const float nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
    }
    if (t.rotX != 0.0f) {
        const float c = std::cos(t.rotX);
        const float s = std::sin(t.rotX);
        const float ny = y * c - z * s;
        z = y * s + z * c;
        y = ny;
    }
    if (t.rotY != 0.0f) {
        const float c = std::cos(t.rotY);
        const float s = std::sin(t.rotY);
        x = x * c + z * s;
    }
    return {x + t.x, y + t.y};
}
