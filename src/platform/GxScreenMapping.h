// Where the 1024 x 768 virtual screen lands in a window of any size: scaled
// with its aspect kept and centred (letterboxed), and the inverse mapping of
// window pixels back into virtual units for the mouse.
#pragma once

#include "platform/GxInputCodes.h"

inline constexpr int kGxVirtualWidth = 1024;
inline constexpr int kGxVirtualHeight = 768;

struct GxScreenMapping {
    // The picture's rectangle in window pixels.
    float left = 0.0f;
    float top = 0.0f;
    float width = kGxVirtualWidth;
    float height = kGxVirtualHeight;

    static GxScreenMapping ForWindow(int windowWidth, int windowHeight);
    GxMousePos ToVirtual(float windowX, float windowY) const;
};
