// Places a point of a sprite's picture on the target: pivot, scale, rotation
// about z, then x, then y (row-vector convention), then the position.
#pragma once

#include "gfx/GxDraw.h"

// (px, py) is a point of the picture in pixels; width and height are the
// picture's size that the pivot fractions refer to.
GxVector2 GxTransformSpritePoint(const GxSpriteTransform& transform, float px, float py, float width, float height);
