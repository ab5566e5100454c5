// The present parameters of every screen mode and the resource formats,
// worked out from the display settings, the desktop and the display's
// full-screen modes. Working them out touches nothing else: the device keeps
// the result and the device log reports it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/GxDisplayModeChoice.h"
#include "gfx/GxGraphicsTypes.h"

struct GxGraphicsSetting;
struct GxPlatformDisplayMode;

struct GxPresentParameters {
    int width = 0;
    int height = 0;
    uint32_t format = 0;
    int refreshRate = 0;
    bool windowed = true;
    int presentInterval = 1;
    int multiSampleType = 0;
    int multiSampleQuality = 0;
    int swapEffect = 2;
    uint32_t depthStencilFormat = 0;
    bool lockableBackBuffer = false;
};

// The display's current mode.
struct GxDesktopMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// The display modes of one full-screen size in the order they were searched
// (format by format), and the index of the one taken; -1 when none fits.
struct GxFullScreenSearch {
    std::vector<GxDisplayMode> found;
    int chosen = -1;
};

struct GxPresentSetup {
    std::array<GxPresentParameters, kGxScreenModeSlots> present{};
    uint32_t textureFormat = kGxFmtA8R8G8B8;
    uint32_t renderTargetFormat = kGxFmtA8R8G8B8;
    uint32_t depthStencilFormat = kGxFmtD24S8;
    GxFullScreenSearch fullScreen;
    GxFullScreenSearch fullScreenX2;
};

// A full-screen mode without a fitting display mode shows the back buffer in
// the desktop's mode; it keeps a zero width only when the desktop is unknown.
GxPresentSetup GxBuildPresentSetup(const GxGraphicsSetting& setting, const GxDesktopMode& desktop,
                                   std::span<const GxPlatformDisplayMode> available);
