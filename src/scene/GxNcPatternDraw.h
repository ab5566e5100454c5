// Drawing one pattern of an image set (whole or clipped) as a textured quad.
#pragma once

#include "base/GxGeometry.h"
#include "gfx/GxGraphicsTypes.h"

struct GxNcOriginImage;

// Components clamped to 0..1 and truncated to bytes; `alphaScale` multiplies alpha.
GxColor GxNcPackColor(const GxFColor& color, float alphaScale = 1.0f);

void DrawPattern(const GxMatrix& transform, const GxNcOriginImage* image, int patternIndex, float opacity,
                 const GxFColor& color, const GxFColor& secondColor, int blendMode);

// The clip rectangle is in pattern pixels.
void DrawPatternPart(const GxMatrix& transform, const GxNcOriginImage* image, int patternIndex, float opacity,
                     const GxFColor& color, const GxFColor& secondColor, int blendMode, int clipLeft, int clipTop,
                     int clipRight, int clipBottom);
