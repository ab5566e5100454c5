// What the drawing code needs of anything drawn as a texture: the mapping
// from pixel positions to texture coordinates.
#pragma once

#include "gfx/GxSurfaceBase.h"

class GxTextureBase : public GxSurfaceBase {
public:
    // Pixel position / storage size; classes with other storage override it.
    virtual float GetU(float x) const { return GetWidth() > 0 ? x / static_cast<float>(GetWidth()) : 0.0f; }
    virtual float GetV(float y) const { return GetHeight() > 0 ? y / static_cast<float>(GetHeight()) : 0.0f; }
};
