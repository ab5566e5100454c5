// The device log's start-up report. The OpenGL implementation's vendor,
// renderer, versions and limits take the place of the adapter report.
#include "gfx/GxDeviceReport.h"

#include <epoxy/gl.h>

#include "base/GxLog.h"
#include "gfx/GxGraphicsNames.h"
#include "gfx/GxGraphicsSetting.h"
#include "gfx/GxPresentSetup.h"

namespace {

void LogDisplayMode(const GxDisplayMode& mode)
{
    // Logs one found mode as its size, refresh rate and format name.
    DeviceLog(u"\t・%u x %u %uHz (%s)\n", mode.width, mode.height, mode.refreshRate, GxFormatName(mode.format));
}

// Logs every mode the search found. It then logs either the chosen mode or, when chosen is
// negative, the missing text and a fixed extra line. The early return keeps a negative index out
// of found.
void LogFullScreenSearch(const GxFullScreenSearch& search, std::u16string_view listText, std::u16string_view foundText,
                         std::u16string_view missingText)
{
    DeviceLog(u"%s", listText);
    for (const GxDisplayMode& mode : search.found) LogDisplayMode(mode);
    if (search.chosen < 0) {
        DeviceLog(u"%s", missingText);
        DeviceLog(u"\tデスクトップの画面モードのまま全画面に表示します\n");
        return;
    }
    DeviceLog(u"%s", foundText);
    // When chosen is non-negative it must be a valid index into found.
    LogDisplayMode(search.found[static_cast<size_t>(search.chosen)]);
}

// Mode name, VSync interval and lockable back buffer as 0 or 1, shared by the requested and the
// starting mode blocks.
void LogModeBlock(int mode, const GxGraphicsSetting& setting)
{
    DeviceLog(u"\t・画面モード:%s\n", GxScreenModeName(mode));
    DeviceLog(u"\t・VSYNCインターバル回数:%u\n", setting.VSyncInterval);
    DeviceLog(u"\t・ロック可能なバックバッファ:%u\n", setting.LockableBackBuffer ? 1 : 0);
}

const char* GLText(GLenum name)
{
    // glGetString can return null; returning an empty string instead keeps %s from reading a null
    // pointer.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

void GxLogPresentSetup(const GxPresentSetup& setup)
{
    // The full-screen and the X2 full-screen searches are reported the same way, each with its own
    // texts, before the three chosen formats.
    LogFullScreenSearch(setup.fullScreen, u"フルスクリーンモードで利用可能な画面モード一覧\n",
                        u"\tフルスクリーンモードで利用する画面モードが見つかりました\n",
                        u"\tフルスクリーンモードで利用する画面モードが見つかりませんでした\n");
    LogFullScreenSearch(setup.fullScreenX2, u"フルスクリーンX2モードで利用可能な画面モード一覧\n",
                        u"\tフルスクリーンX2モードで利用する画面モードが見つかりました\n",
                        u"\tフルスクリーンX2モードで利用する画面モードが見つかりませんでした\n");
    DeviceLog(u"使用するリソースのフォーマットを検索します\n");
    DeviceLog(u"\t・TextureFormat:%s\n", GxFormatName(setup.textureFormat));
    DeviceLog(u"\t・RenderTargetFormat:%s\n", GxFormatName(setup.renderTargetFormat));
    DeviceLog(u"\t・DepthStencilFormat:%s\n", GxFormatName(setup.depthStencilFormat));
}

void GxLogRequestedMode(const GxGraphicsSetting& setting)
{
    DeviceLog(u"要求された画面モード\n");
    // Every value here comes from the setting as it was requested, not from the device that was
    // made.
    LogModeBlock(setting.ScreenMode, setting);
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
    // The strings come from the OpenGL context, so a context must be current when this is called.
    DeviceLog(u"\t・ビデオカード名:%s\n", GLText(GL_RENDERER));
    DeviceLog(u"\t・ドライバ名:%s (%s)\n", GLText(GL_VENDOR), GLText(GL_VERSION));
    DeviceLog(u"\t・GLSLバージョン:%s\n", GLText(GL_SHADING_LANGUAGE_VERSION));
    DeviceLog(u"ビデオデバイスの能力情報(概要)\n");
    // OpenGL reports a single maximum texture size, so the same value is logged as both width and
    // height.
    DeviceLog(u"\t・MaxTextureWidth:%u\n", limits.maxTextureSize);
    DeviceLog(u"\t・MaxTextureHeight:%u\n", limits.maxTextureSize);
    DeviceLog(u"\t・MaxRenderbufferSize:%u\n", limits.maxRenderbufferSize);
    DeviceLog(u"\t・MaxViewport:%u x %u\n", limits.maxViewportWidth, limits.maxViewportHeight);
    DeviceLog(u"\t・MaxRenderTarget:%u\n", limits.maxDrawBuffers);
    DeviceLog(u"\t・MaxSimultaneousTextures:%u\n", limits.maxTextureUnits);
    DeviceLog(u"\t・S3TC(DXT):%d\n", limits.s3tc ? 1 : 0);
}

void GxLogStartupMode(const GxPresentSetup& setup, int screenMode, const GxGraphicsSetting& setting)
{
    // The window-size entry of present stands for the mode before start-up; screenMode must be a
    // valid index into present.
    const GxPresentParameters& desktop = setup.present[SCRMODE_WINDOWSIZE];
    const GxPresentParameters& pp = setup.present[static_cast<size_t>(screenMode)];
    DeviceLog(u"起動前画面モード\n");
    DeviceLog(u"\t・BackBufferWidth:%u\n", desktop.width);
    DeviceLog(u"\t・BackBufferHeight:%u\n", desktop.height);
    DeviceLog(u"\t・RefreshRate:%u\n", desktop.refreshRate);
    DeviceLog(u"\t・BackBufferFormat:%s\n", GxFormatName(desktop.format));
    DeviceLog(u"起動画面モード\n");
    // Unlike the requested block, the sizes, rate and back-buffer format here come from the
    // present parameters, and the other formats are the setup's chosen ones.
    LogModeBlock(screenMode, setting);
    DeviceLog(u"\t・BackBufferWidth:%u\n", pp.width);
    DeviceLog(u"\t・BackBufferHeight:%u\n", pp.height);
    DeviceLog(u"\t・RefreshRate:%u\n", pp.refreshRate);
    DeviceLog(u"\t・TextureFormat:%s\n", GxFormatName(setup.textureFormat));
    DeviceLog(u"\t・BackBufferFormat:%s\n", GxFormatName(pp.format));
    DeviceLog(u"\t・RenderTargetFormat:%s\n", GxFormatName(setup.renderTargetFormat));
    DeviceLog(u"\t・DepthStencilFormat:%s\n", GxFormatName(setup.depthStencilFormat));
    DeviceLog(u"\t・MultiSampleMode:%u\n", setting.MultiSampleMode);
    DeviceLog(u"\t・ウインドウモードで起動が可能です\n");
}
