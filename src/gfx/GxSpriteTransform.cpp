// Sprite point transform; see the header.
#include "gfx/GxSpriteTransform.h"

#include <cmath>

namespace {

// Turns (a, b) by `angle` in their plane: a' = a cos - b sin, b' = a sin + b cos.
void Rotate(float& a, float& b, float angle)
{
    if (angle == 0.0f) return;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float na = a * c - b * s;
    b = a * s + b * c;
    a = na;
}

}  // namespace

GxVector2 GxTransformSpritePoint(const GxSpriteTransform& t, float px, float py, float width, float height)
{
    float x = (px - t.pivotX * width) * t.scaleX;
    float y = (py - t.pivotY * height) * t.scaleY;
    float z = 0.0f;
    Rotate(x, y, t.rotZ);
    Rotate(y, z, t.rotX);
    Rotate(z, x, t.rotY);
    return {x + t.x, y + t.y};
}
