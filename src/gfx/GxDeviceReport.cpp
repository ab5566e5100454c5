// Screen-mode set-up and the device log. The OpenGL implementation's vendor,
// renderer, versions and limits take the place of the adapter report.
#include "gfx/GxDeviceReport.h"

#include <epoxy/gl.h>

#include <vector>

#include "base/GxLog.h"
#include "gfx/GxDisplayModeChoice.h"
#include "gfx/GxGraphicsSetting.h"
#include "gfx/GxGraphicsState.h"
#include "platform/GxPlatformWindow.h"

namespace {

uint32_t FormatOfBits(int bits)
{
    switch (bits) {
    case 16: return kGxFmtR5G6B5;
    case 15: return kGxFmtX1R5G5B5;
    case 30: return kGxFmtA2R10G10B10;
    default: return kGxFmtX8R8G8B8;
    }
}

std::vector<uint32_t> FullScreenFormatOrder()
{
    if (GxGetGraphicsSetting().BackBufferBits == 16)
        return {kGxFmtR5G6B5, kGxFmtX1R5G5B5, kGxFmtX8R8G8B8, kGxFmtA2R10G10B10};
    return {kGxFmtX8R8G8B8, kGxFmtR5G6B5, kGxFmtX1R5G5B5, kGxFmtA2R10G10B10};
}

void LogDisplayMode(const GxDisplayMode& mode)
{
    DeviceLog(u"\t・%u x %u %uHz (%s)\n", mode.width, mode.height, mode.refreshRate, GxGraphics::GetFormatName(mode.format));
}

// Collects the modes of the wanted size, format by format, and picks one.
void SearchFullScreenMode(const GxPlatformWindow& window, int width, int height, GxPresentParameters& pp,
                          std::u16string_view listText, std::u16string_view foundText, std::u16string_view missingText)
{
    constexpr size_t kMaxCollected = 128;
    DeviceLog(u"%s", listText);
    const std::vector<GxPlatformDisplayMode> available = window.GetDisplayModes();
    std::vector<GxDisplayMode> collected;
    for (uint32_t format : FullScreenFormatOrder()) {
        for (const GxPlatformDisplayMode& m : available) {
            if (FormatOfBits(m.bitsPerPixel) != format || m.width != width || m.height != height) continue;
            const GxDisplayMode mode{m.width, m.height, m.refreshRate, format};
            LogDisplayMode(mode);
            if (collected.size() < kMaxCollected) collected.push_back(mode);
        }
    }
    const int chosen = GxChooseDisplayMode(collected, GxGetGraphicsSetting().RefreshRate);
    if (chosen < 0) {
        DeviceLog(u"%s", missingText);
        return;
    }
    const GxDisplayMode& mode = collected[static_cast<size_t>(chosen)];
    DeviceLog(u"%s", foundText);
    LogDisplayMode(mode);
    pp.width = mode.width;
    pp.height = mode.height;
    pp.refreshRate = mode.refreshRate;
    pp.format = mode.format;
}

void FillCommonParameters(GxPresentParameters& pp, bool windowed)
{
    const GxGraphicsSetting& setting = GxGetGraphicsSetting();
    pp.windowed = windowed;
    pp.presentInterval = setting.VSyncInterval;
    pp.swapEffect = setting.SwapEffect;
    pp.lockableBackBuffer = setting.LockableBackBuffer;
    pp.depthStencilFormat = GxGetGraphicsState().depthStencilFormat;
    if (windowed) pp.refreshRate = 0;
}

void LogModeBlock(int mode)
{
    const GxGraphicsSetting& setting = GxGetGraphicsSetting();
    DeviceLog(u"\t・画面モード:%s\n", GxGraphics::GetScreenModeName(mode));
    DeviceLog(u"\t・VSYNCインターバル回数:%u\n", setting.VSyncInterval);
    DeviceLog(u"\t・ロック可能なバックバッファ:%u\n", setting.LockableBackBuffer ? 1 : 0);
}

const char* GLText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

void GxBuildPresentParameters(const GxPlatformWindow& window)
{
    GxGraphicsState& s = GxGetGraphicsState();
    GxGraphicsSetting& setting = GxGetGraphicsSetting();
    int desktopWidth = 0;
    int desktopHeight = 0;
    int desktopRate = 0;
    window.GetDesktopSize(desktopWidth, desktopHeight, desktopRate);
    // Multisampling would need resolve passes for every target; none is offered.
    setting.MultiSampleMode = 0;
    s.textureFormat = setting.TextureBits == 16 ? kGxFmtA4R4G4B4 : kGxFmtA8R8G8B8;
    s.renderTargetFormat = kGxFmtA8R8G8B8;
    s.depthStencilFormat = kGxFmtD24S8;

    GxPresentParameters& window0 = s.present[SCRMODE_WINDOW];
    window0 = {setting.BackBufferWidth, setting.BackBufferHeight, kGxFmtX8R8G8B8, desktopRate};
    FillCommonParameters(window0, true);
    GxPresentParameters& window1 = s.present[SCRMODE_WINDOWSIZE];
    window1 = {desktopWidth, desktopHeight, kGxFmtX8R8G8B8, desktopRate};
    FillCommonParameters(window1, true);

    SearchFullScreenMode(window, setting.BackBufferWidth, setting.BackBufferHeight, s.present[SCRMODE_FULLSCREEN],
                         u"フルスクリーンモードで利用可能な画面モード一覧\n",
                         u"\tフルスクリーンモードで利用する画面モードが見つかりました\n",
                         u"\tフルスクリーンモードで利用する画面モードが見つかりませんでした\n");
    FillCommonParameters(s.present[SCRMODE_FULLSCREEN], false);
    SearchFullScreenMode(window, setting.BackBufferWidth * 2, setting.BackBufferHeight * 2, s.present[SCRMODE_FULLSCREENX2],
                         u"フルスクリーンX2モードで利用可能な画面モード一覧\n",
                         u"\tフルスクリーンX2モードで利用する画面モードが見つかりました\n",
                         u"\tフルスクリーンX2モードで利用する画面モードが見つかりませんでした\n");
    FillCommonParameters(s.present[SCRMODE_FULLSCREENX2], false);

    DeviceLog(u"使用するリソースのフォーマットを検索します\n");
    DeviceLog(u"\t・TextureFormat:%s\n", GxGraphics::GetFormatName(s.textureFormat));
    DeviceLog(u"\t・RenderTargetFormat:%s\n", GxGraphics::GetFormatName(s.renderTargetFormat));
    DeviceLog(u"\t・DepthStencilFormat:%s\n", GxGraphics::GetFormatName(s.depthStencilFormat));
}

void GxLogRequestedMode()
{
    const GxGraphicsSetting& setting = GxGetGraphicsSetting();
    DeviceLog(u"要求された画面モード\n");
    LogModeBlock(setting.ScreenMode);
    DeviceLog(u"\t・BackBufferWidth:%u\n", setting.BackBufferWidth);
    DeviceLog(u"\t・BackBufferHeight:%u\n", setting.BackBufferHeight);
    DeviceLog(u"\t・RefreshRate:%u\n", setting.RefreshRate);
    DeviceLog(u"\t・TextureBits:%u\n", setting.TextureBits);
    DeviceLog(u"\t・BackBufferBits:%u\n", setting.BackBufferBits);
    DeviceLog(u"\t・DepthStencilBits:%u\n", setting.DepthStencilBits);
    DeviceLog(u"\t・MultiSampleMode:%u\n", setting.MultiSampleMode);
}

void GxLogDeviceReport(const GxGLLimits& limits)
{
    DeviceLog(u"\t・ビデオカード名:%s\n", GLText(GL_RENDERER));
    DeviceLog(u"\t・ドライバ名:%s (%s)\n", GLText(GL_VENDOR), GLText(GL_VERSION));
    DeviceLog(u"\t・GLSLバージョン:%s\n", GLText(GL_SHADING_LANGUAGE_VERSION));
    DeviceLog(u"ビデオデバイスの能力情報(概要)\n");
    DeviceLog(u"\t・MaxTextureWidth:%u\n", limits.maxTextureSize);
    DeviceLog(u"\t・MaxTextureHeight:%u\n", limits.maxTextureSize);
    DeviceLog(u"\t・MaxRenderbufferSize:%u\n", limits.maxRenderbufferSize);
    DeviceLog(u"\t・MaxViewport:%u x %u\n", limits.maxViewportWidth, limits.maxViewportHeight);
    DeviceLog(u"\t・MaxRenderTarget:%u\n", limits.maxDrawBuffers);
    DeviceLog(u"\t・MaxSimultaneousTextures:%u\n", limits.maxTextureUnits);
    DeviceLog(u"\t・S3TC(DXT):%d\n", limits.s3tc ? 1 : 0);
}

void GxLogStartupMode()
{
    const GxGraphicsState& s = GxGetGraphicsState();
    const GxPresentParameters& desktop = s.present[SCRMODE_WINDOWSIZE];
    const GxPresentParameters& pp = s.present[static_cast<size_t>(s.screenMode)];
    DeviceLog(u"起動前画面モード\n");
    DeviceLog(u"\t・BackBufferWidth:%u\n", desktop.width);
    DeviceLog(u"\t・BackBufferHeight:%u\n", desktop.height);
    DeviceLog(u"\t・RefreshRate:%u\n", desktop.refreshRate);
    DeviceLog(u"\t・BackBufferFormat:%s\n", GxGraphics::GetFormatName(desktop.format));
    DeviceLog(u"起動画面モード\n");
    LogModeBlock(s.screenMode);
    DeviceLog(u"\t・BackBufferWidth:%u\n", pp.width);
    DeviceLog(u"\t・BackBufferHeight:%u\n", pp.height);
    DeviceLog(u"\t・RefreshRate:%u\n", pp.refreshRate);
    DeviceLog(u"\t・TextureFormat:%s\n", GxGraphics::GetFormatName(s.textureFormat));
    DeviceLog(u"\t・BackBufferFormat:%s\n", GxGraphics::GetFormatName(pp.format));
    DeviceLog(u"\t・RenderTargetFormat:%s\n", GxGraphics::GetFormatName(s.renderTargetFormat));
    DeviceLog(u"\t・DepthStencilFormat:%s\n", GxGraphics::GetFormatName(s.depthStencilFormat));
    DeviceLog(u"\t・MultiSampleMode:%u\n", GxGetGraphicsSetting().MultiSampleMode);
    DeviceLog(u"\t・ウインドウモードで起動が可能です\n");
}
