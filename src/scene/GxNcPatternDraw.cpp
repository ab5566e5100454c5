// Pattern drawing: the packed rectangle is cut from its atlas and placed at
// its trimmed offset inside the pattern, then moved by the caller's matrix.
#include "scene/GxNcPatternDraw.h"

#include <algorithm>

#include "gfx/GxDraw.h"
#include "gfx/GxTexture.h"
#include "scene/GxNcCrammedImageSet.h"

namespace {

// The part of a pattern to draw: atlas window and size, in pixels.
struct PatternWindow {
    int atlasLeft, atlasTop, width, height;
};

const GxNcPattern* DrawablePattern(const GxNcOriginImage* image, int patternIndex)
{
    if (!image || patternIndex < 0 || static_cast<size_t>(patternIndex) >= image->patterns.size()) return nullptr;
    const GxNcPattern& pattern = image->patterns[patternIndex];
    // Without a loaded atlas there are no pixels to draw.
    if (!pattern.atlas || !pattern.atlas->texture) return nullptr;
    return &pattern;
}

// Damaged animation data can make a component NaN; it packs as 0.
GxColor GxByte(float v)
{
    if (!(v > 0.0f)) return 0;
    return static_cast<GxColor>(std::min(v, 1.0f) * 255.0f);
}

GxVector2 Transform(const GxMatrix& m, float x, float y)
{
    return {m.m[0][0] * x + m.m[1][0] * y + m.m[3][0], m.m[0][1] * x + m.m[1][1] * y + m.m[3][1]};
}

void DrawWindow(const GxMatrix& transform, const GxNcPattern& pattern, const PatternWindow& window, float opacity,
                const GxFColor& color, const GxFColor& secondColor, int blendMode)
{
    const GxTexture& texture = *pattern.atlas->texture;
    const auto left = static_cast<float>(window.atlasLeft);
    const auto top = static_cast<float>(window.atlasTop);
    const GxFRect uv{texture.GetU(left), texture.GetV(top), texture.GetU(left + static_cast<float>(window.width)),
                     texture.GetV(top + static_cast<float>(window.height))};
    const auto ox = static_cast<float>(pattern.m_CrammedOffsetLeft);
    const auto oy = static_cast<float>(pattern.m_CrammedOffsetTop);
    const auto w = static_cast<float>(window.width);
    const auto h = static_cast<float>(window.height);
    const GxVector2 corners[4] = {Transform(transform, ox, oy), Transform(transform, ox, oy + h),
                                  Transform(transform, ox + w, oy + h), Transform(transform, ox + w, oy)};
    const GxColor diffuse = GxNcPackColor(color, opacity);
    const GxColor second = GxNcPackColor(secondColor);
    const GxColor diffuses[4] = {diffuse, diffuse, diffuse, diffuse};
    const GxColor seconds[4] = {second, second, second, second};
    DrawQuad(&texture, corners, uv, diffuses, seconds, blendMode);
}

// Skip and length along one axis for a clip edge from `clipStart` to `clipEnd`.
void ClipAxis(int offset, int size, int clipStart, int clipEnd, int& skip, int& length)
{
    int available = size;
    skip = 0;
    if (clipStart >= offset) {
        skip = clipStart - offset;
        available = offset + size - clipStart;
    }
    length = std::min(available, clipEnd - clipStart);
}

}  // namespace

GxColor GxNcPackColor(const GxFColor& color, float alphaScale)
{
    return GxByte(color.a * alphaScale) << 24 | GxByte(color.r) << 16 | GxByte(color.g) << 8 | GxByte(color.b);
}

void DrawPattern(const GxMatrix& transform, const GxNcOriginImage* image, int patternIndex, float opacity,
                 const GxFColor& color, const GxFColor& secondColor, int blendMode)
{
    const GxNcPattern* pattern = DrawablePattern(image, patternIndex);
    if (!pattern) return;
    const PatternWindow window{pattern->m_CrammedLeft, pattern->m_CrammedTop, pattern->m_CrammedWidth,
                               pattern->m_CrammedHeight};
    DrawWindow(transform, *pattern, window, opacity, color, secondColor, blendMode);
}

void DrawPatternPart(const GxMatrix& transform, const GxNcOriginImage* image, int patternIndex, float opacity,
                     const GxFColor& color, const GxFColor& secondColor, int blendMode, int clipLeft, int clipTop,
                     int clipRight, int clipBottom)
{
    const GxNcPattern* pattern = DrawablePattern(image, patternIndex);
    if (!pattern) return;
    int skipX = 0, skipY = 0, width = 0, height = 0;
    ClipAxis(pattern->m_CrammedOffsetLeft, pattern->m_CrammedWidth, clipLeft, clipRight, skipX, width);
    ClipAxis(pattern->m_CrammedOffsetTop, pattern->m_CrammedHeight, clipTop, clipBottom, skipY, height);
    // A clip that misses the packed pixels leaves nothing (and no mirrored quad).
    if (width <= 0 || height <= 0) return;
    const PatternWindow window{pattern->m_CrammedLeft + skipX, pattern->m_CrammedTop + skipY, width, height};
    DrawWindow(transform, *pattern, window, opacity, color, secondColor, blendMode);
}
