// The present parameters worked out from the settings, the desktop and the
// display's modes: which full-screen mode is taken, what the window modes
// get, and what a missing full-screen size leaves.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/GxGraphicsSetting.h"
#include "gfx/GxPresentSetup.h"
#include "platform/GxPlatformWindow.h"

namespace {

// The desktop passed to most builds: its 1920 x 1080 size is what SCRMODE_WINDOWSIZE gets, and its
// 144 Hz rate is what the full-screen mode takes when no display mode of the wanted size exists.
constexpr GxDesktopMode kDesktop{1920, 1080, 144};

// One setting and mode list with the result expected from them; available modes are given as
// width, height, rate and bits, and expectedFound lists rate and format in the order the search
// finds them.
struct SetupCase {
    const char* what;
    int backBufferBits;
    int refreshRate;
    std::vector<GxPlatformDisplayMode> available;
    std::vector<GxDisplayMode> expectedFound;
    GxDisplayMode expectedFullScreen;  // all zero: none
};

}  // namespace

// Cases traced: at 32 bits and 60 Hz the two 32-bit 1024 x 768 modes come first in input order
// (75, then 60), then the 16-bit one as R5G6B5, with 800 x 600 left out, and the 60 Hz entry wins.
// A 16-bit back buffer finds 16, then 15, then 32 bits. With no 100 Hz mode the first found (50
// Hz) is taken. With no 1024 x 768 mode nothing is found, yet the full-screen parameters still get
// that size at the desktop's 144 Hz.
TEST(GxPresentSetupTest, FullScreenModeIsSearchedFormatByFormatAndChosenByRate)
{
    const SetupCase cases[] = {
        {"32-bit formats first, the wanted rate wins",
         32,
         60,
         {{1024, 768, 75, 16}, {1024, 768, 75, 32}, {1024, 768, 60, 32}, {800, 600, 60, 32}},
         {{1024, 768, 75, kGxFmtX8R8G8B8}, {1024, 768, 60, kGxFmtX8R8G8B8}, {1024, 768, 75, kGxFmtR5G6B5}},
         {1024, 768, 60, kGxFmtX8R8G8B8}},
        {"a 16-bit back buffer looks at 16-bit modes first",
         16,
         75,
         {{1024, 768, 75, 32}, {1024, 768, 75, 16}, {1024, 768, 75, 15}},
         {{1024, 768, 75, kGxFmtR5G6B5}, {1024, 768, 75, kGxFmtX1R5G5B5}, {1024, 768, 75, kGxFmtX8R8G8B8}},
         {1024, 768, 75, kGxFmtR5G6B5}},
        {"no rate matches: the first found",
         32,
         100,
         {{1024, 768, 50, 32}, {1024, 768, 120, 32}},
         {{1024, 768, 50, kGxFmtX8R8G8B8}, {1024, 768, 120, kGxFmtX8R8G8B8}},
         {1024, 768, 50, kGxFmtX8R8G8B8}},
        {"no mode of the size: the desktop's own mode, the picture letterboxed",
         32,
         60,
         {{800, 600, 60, 32}, {1920, 1080, 144, 32}},
         {},
         {1024, 768, 144, kGxFmtX8R8G8B8}},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.what);
        GxGraphicsSetting setting;
        setting.BackBufferBits = c.backBufferBits;
        setting.RefreshRate = c.refreshRate;
        const GxPresentSetup setup = GxBuildPresentSetup(setting, kDesktop, c.available);
        // Asserted rather than expected, so the loop below never indexes past the end of found.
        ASSERT_EQ(setup.fullScreen.found.size(), c.expectedFound.size());
        for (size_t i = 0; i < c.expectedFound.size(); ++i) {
            // Only rate and format are compared per entry; every mode found has the wanted size
            // anyway.
            EXPECT_EQ(setup.fullScreen.found[i].refreshRate, c.expectedFound[i].refreshRate) << i;
            EXPECT_EQ(setup.fullScreen.found[i].format, c.expectedFound[i].format) << i;
        }
        const GxPresentParameters& pp = setup.present[SCRMODE_FULLSCREEN];
        // chosen is negative exactly when the search found nothing, including the letterbox case.
        EXPECT_EQ(setup.fullScreen.chosen < 0, c.expectedFound.empty());
        EXPECT_EQ(pp.width, c.expectedFullScreen.width);
        EXPECT_EQ(pp.height, c.expectedFullScreen.height);
        EXPECT_EQ(pp.refreshRate, c.expectedFullScreen.refreshRate);
        EXPECT_EQ(pp.format, c.expectedFullScreen.format);
        // Every case, the letterbox one too, is non-windowed with a D24S8 depth buffer.
        EXPECT_FALSE(pp.windowed);
        EXPECT_EQ(pp.depthStencilFormat, kGxFmtD24S8);
    }
}

// The window mode keeps 1024 x 768 at X8R8G8B8 while the desktop mode takes the desktop's size.
// TextureBits of 16 turns textures into A4R4G4B4 but leaves render targets at A8R8G8B8. The
// doubled full-screen size is looked up in its own list, which here holds only the 2048 x 1536
// mode.
TEST(GxPresentSetupTest, WindowModesFollowTheSettingAndTheDesktopAndTheDoubleSizeIsSearchedApart)
{
    GxGraphicsSetting setting;
    setting.TextureBits = 16;
    setting.VSyncInterval = 2;
    setting.LockableBackBuffer = true;
    const std::vector<GxPlatformDisplayMode> available = {{2048, 1536, 60, 32}, {1024, 768, 60, 32}};
    const GxPresentSetup setup = GxBuildPresentSetup(setting, kDesktop, available);

    const GxPresentParameters& window = setup.present[SCRMODE_WINDOW];
    EXPECT_EQ(window.width, 1024);
    EXPECT_EQ(window.height, 768);
    EXPECT_EQ(window.format, kGxFmtX8R8G8B8);
    const GxPresentParameters& desktop = setup.present[SCRMODE_WINDOWSIZE];
    EXPECT_EQ(desktop.width, 1920);
    EXPECT_EQ(desktop.height, 1080);
    // Both windowed kinds share the same rate, the present interval from VSyncInterval, and the
    // lockable flag.
    for (const GxPresentParameters* pp : {&window, &desktop}) {
        EXPECT_TRUE(pp->windowed);
        EXPECT_EQ(pp->refreshRate, 0);  // windows follow the desktop's rate
        EXPECT_EQ(pp->presentInterval, 2);
        EXPECT_TRUE(pp->lockableBackBuffer);
    }
    EXPECT_EQ(setup.present[SCRMODE_FULLSCREENX2].width, 2048);
    EXPECT_EQ(setup.present[SCRMODE_FULLSCREENX2].height, 1536);
    ASSERT_EQ(setup.fullScreenX2.found.size(), 1u);
    EXPECT_EQ(setup.textureFormat, kGxFmtA4R4G4B4);
    EXPECT_EQ(setup.renderTargetFormat, kGxFmtA8R8G8B8);
}

// The 60 Hz mode sits at index 128, beyond the entries the choice looks at. So index 0 and its 50
// Hz rate are taken, even though found still lists all 129 modes.
TEST(GxPresentSetupTest, OnlyTheFirstHundredAndTwentyEightModesAreChosenFrom)
{
    GxGraphicsSetting setting;
    std::vector<GxPlatformDisplayMode> available(128, GxPlatformDisplayMode{1024, 768, 50, 32});
    available.push_back({1024, 768, 60, 32});
    const GxPresentSetup setup = GxBuildPresentSetup(setting, kDesktop, available);
    EXPECT_EQ(setup.fullScreen.found.size(), 129u);  // all are listed in the device log
    EXPECT_EQ(setup.fullScreen.chosen, 0);
    EXPECT_EQ(setup.present[SCRMODE_FULLSCREEN].refreshRate, 50);
}

// Unlike the letterbox case, an all-zero desktop gives no mode to fall back on. So both
// full-screen kinds keep a zero width when the list holds no mode of their size.
TEST(GxPresentSetupTest, WithoutAKnownDesktopAFullScreenModeWithoutADisplayModeCannotBeEntered)
{
    GxGraphicsSetting setting;
    const std::vector<GxPlatformDisplayMode> available = {{800, 600, 60, 32}};
    const GxPresentSetup setup = GxBuildPresentSetup(setting, GxDesktopMode{}, available);
    EXPECT_EQ(setup.present[SCRMODE_FULLSCREEN].width, 0);
    EXPECT_EQ(setup.present[SCRMODE_FULLSCREENX2].width, 0);
}
