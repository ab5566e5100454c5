// The layers' screen size; see the header.
#include "scene/GxLayerScreen.h"

#include "gfx/GxGraphics.h"
#include "platform/GxScreenMapping.h"

GxLayerScreen GxGetLayerScreen()
{
    const GxPresentParameters present = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    // A zero or negative size in either dimension falls back to the whole virtual screen rather
    // than an empty one.
    if (present.width <= 0 || present.height <= 0) {
        return {kGxVirtualWidth, kGxVirtualHeight};
    }
    return {present.width, present.height};
}
