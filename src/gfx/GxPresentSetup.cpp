// Present parameters of the screen modes; see the header.
#include "gfx/GxPresentSetup.h"

#include <algorithm>

#include "gfx/GxGraphicsSetting.h"
#include "platform/GxPlatformWindow.h"

namespace {

// The chooser looks at no more than this many modes of one size.
constexpr size_t kMaxCandidates = 128;

// Maps a display mode's bit depth to a format: 16 gives R5G6B5, 15 gives X1R5G5B5 and 30 gives
// A2R10G10B10. Every other depth, such as 24, 32 or 8, counts as X8R8G8B8, so 24-bit and 32-bit
// modes of one size both match the X8R8G8B8 pass.
uint32_t FormatOfBits(int bits)
{
    switch (bits) {
    case 16: return kGxFmtR5G6B5;
    case 15: return kGxFmtX1R5G5B5;
    case 30: return kGxFmtA2R10G10B10;
    default: return kGxFmtX8R8G8B8;
    }
}

// Format preference order. A 16-bit back buffer tries the two 16-bit formats first, and any other
// setting tries X8R8G8B8 first. A2R10G10B10 comes last in both orders.
std::vector<uint32_t> FullScreenFormatOrder(int backBufferBits)
{
    if (backBufferBits == 16)
        return {kGxFmtR5G6B5, kGxFmtX1R5G5B5, kGxFmtX8R8G8B8, kGxFmtA2R10G10B10};
    return {kGxFmtX8R8G8B8, kGxFmtR5G6B5, kGxFmtX1R5G5B5, kGxFmtA2R10G10B10};
}

GxFullScreenSearch SearchFullScreenMode(const GxGraphicsSetting& setting, std::span<const GxPlatformDisplayMode> available,
                                        int width, int height)
{
    GxFullScreenSearch search;
    for (uint32_t format : FullScreenFormatOrder(setting.BackBufferBits)) {
        for (const GxPlatformDisplayMode& m : available) {
            // Only an exact size match counts; refresh rate does not filter here, so one size can
            // yield several modes per format.
            if (FormatOfBits(m.bitsPerPixel) != format || m.width != width || m.height != height) continue;
            search.found.push_back({m.width, m.height, m.refreshRate, format});
        }
    }
    // Only the first 128 found modes reach the chooser, and `found` is in format-preference order,
    // so modes past that point are never picked. `candidates` is a prefix of `found`, so the index
    // the chooser returns is used directly into `found`.
    const std::vector<GxDisplayMode> candidates(
        search.found.begin(), search.found.begin() + static_cast<std::ptrdiff_t>(std::min(search.found.size(), kMaxCandidates)));
    search.chosen = GxChooseDisplayMode(candidates, setting.RefreshRate);
    return search;
}

void FillCommonParameters(GxPresentParameters& pp, const GxGraphicsSetting& setting, uint32_t depthStencilFormat,
                          bool windowed)
{
    pp.windowed = windowed;
    pp.presentInterval = setting.VSyncInterval;
    pp.swapEffect = setting.SwapEffect;
    pp.lockableBackBuffer = setting.LockableBackBuffer;
    pp.depthStencilFormat = depthStencilFormat;
    // Windowed modes get refresh rate 0 and replace the desktop rate set earlier; full-screen
    // modes keep their mode's rate.
    if (windowed) pp.refreshRate = 0;
}

// Without a display mode of the back buffer's size, full screen keeps the
// desktop's own mode and the picture is letterboxed into it, as a desktop
// with only larger modes (most of today's) needs.
GxPresentParameters FullScreenParameters(const GxFullScreenSearch& search, int width, int height,
                                         const GxDesktopMode& desktop)
{
    if (search.chosen < 0) {
        // With an unknown desktop size the mode stays all defaults, so its width and height remain
        // 0.
        if (desktop.width <= 0 || desktop.height <= 0) return {};
        // The brace lists fill the first four members (width, height, format, refreshRate); the
        // others keep their declared defaults until FillCommonParameters.
        return {width, height, kGxFmtX8R8G8B8, desktop.refreshRate};
    }
    const GxDisplayMode& mode = search.found[static_cast<size_t>(search.chosen)];
    return {mode.width, mode.height, mode.format, mode.refreshRate};
}

}  // namespace

GxPresentSetup GxBuildPresentSetup(const GxGraphicsSetting& setting, const GxDesktopMode& desktop,
                                   std::span<const GxPlatformDisplayMode> available)
{
    GxPresentSetup setup;
    // A4R4G4B4 is used only when TextureBits is exactly 16; any other value gives A8R8G8B8.
    setup.textureFormat = setting.TextureBits == 16 ? kGxFmtA4R4G4B4 : kGxFmtA8R8G8B8;
    setup.renderTargetFormat = kGxFmtA8R8G8B8;
    setup.depthStencilFormat = kGxFmtD24S8;
    setup.fullScreen = SearchFullScreenMode(setting, available, setting.BackBufferWidth, setting.BackBufferHeight);
    // The x2 mode searches at double size, so a 640 x 480 setting looks for 1280 x 960 display
    // modes.
    setup.fullScreenX2 = SearchFullScreenMode(setting, available, setting.BackBufferWidth * 2, setting.BackBufferHeight * 2);

    auto& present = setup.present;
    present[SCRMODE_WINDOW] = {setting.BackBufferWidth, setting.BackBufferHeight, kGxFmtX8R8G8B8, desktop.refreshRate};
    present[SCRMODE_WINDOWSIZE] = {desktop.width, desktop.height, kGxFmtX8R8G8B8, desktop.refreshRate};
    present[SCRMODE_FULLSCREEN] =
        FullScreenParameters(setup.fullScreen, setting.BackBufferWidth, setting.BackBufferHeight, desktop);
    present[SCRMODE_FULLSCREENX2] =
        FullScreenParameters(setup.fullScreenX2, setting.BackBufferWidth * 2, setting.BackBufferHeight * 2, desktop);
    // These calls must follow the assignments above, because each assignment replaces the whole
    // struct and resets windowed, interval and swap effect to their defaults.
    FillCommonParameters(present[SCRMODE_WINDOW], setting, setup.depthStencilFormat, true);
    FillCommonParameters(present[SCRMODE_WINDOWSIZE], setting, setup.depthStencilFormat, true);
    FillCommonParameters(present[SCRMODE_FULLSCREEN], setting, setup.depthStencilFormat, false);
    FillCommonParameters(present[SCRMODE_FULLSCREENX2], setting, setup.depthStencilFormat, false);
    return setup;
}
