/*
 * Computes the letterbox rectangle for a window size and inverts it for mouse positions; a
 * non-positive size leaves the identity mapping at the origin.
 */
#include "platform/GxScreenMapping.h"

#include <algorithm>

GxScreenMapping GxScreenMapping::ForWindow(int windowWidth, int windowHeight)
{
    GxScreenMapping mapping;
    if (windowWidth <= 0 || windowHeight <= 0) {
        return mapping;
    }
    // Example: a 1920 x 1080 window gives scale min(1.875, 1.40625) = 1.40625, a 1440 x 1080
    // picture at left 240, top 0.
    const float scale = std::min(static_cast<float>(windowWidth) / kGxVirtualWidth,
                                 static_cast<float>(windowHeight) / kGxVirtualHeight);
    mapping.width = kGxVirtualWidth * scale;
    mapping.height = kGxVirtualHeight * scale;
    mapping.left = (static_cast<float>(windowWidth) - mapping.width) / 2.0f;
    mapping.top = (static_cast<float>(windowHeight) - mapping.height) / 2.0f;
    return mapping;
}

GxMousePos GxScreenMapping::ToVirtual(float windowX, float windowY) const
{
    // Positions on the bars map outside 0..1024 / 0..768, as a Windows
    // window reports positions outside its client area.
    return {(windowX - left) * (kGxVirtualWidth / width), (windowY - top) * (kGxVirtualHeight / height)};
}
