// Device creation, present, reset and screen modes.
#include "gfx/GxGraphics.h"

#include "base/GxLog.h"
#include "gfx/GxDeviceReport.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxTextureFactory.h"
#include "platform/GxPlatformWindow.h"

namespace {

// The context is created first because the device's GL calls need a current context. Vsync then
// follows the mode's present interval, and the device is built at that mode's back-buffer size.
bool CreateContextAndDevice(GxGraphicsState& s)
{
    const GxPresentParameters& pp = s.setup.present[static_cast<size_t>(s.screenMode)];
    if (!s.window->CreateContext()) return false;
    s.window->SetSwapInterval(pp.presentInterval);
    return s.gl.Create(pp.width, pp.height);
}

// Runs in the reverse order of creation, so device objects are deleted while their context still
// exists.
void DestroyDeviceAndContext(GxGraphicsState& s)
{
    s.gl.Destroy();
    s.window->DestroyContext();
}

// Writes the error log line, then shows the player a message box with the second text.
void FailStartup(std::u16string_view errorText, std::u16string_view boxText)
{
    ErrorLog(u"%s", errorText);
    ShowMessage(u"起動できません", u"%s", boxText);
}

GxDesktopMode DesktopMode(const GxPlatformWindow& window)
{
    GxDesktopMode desktop;
    window.GetDesktopSize(desktop.width, desktop.height, desktop.refreshRate);
    return desktop;
}

// Leaving full screen gives the window back the size and place the player
// had given it.
void ApplyWindowStyle(GxGraphicsState& s, int mode)
{
    // Both SCRMODE_WINDOW and SCRMODE_WINDOWSIZE count as windowed; every other mode goes full
    // screen.
    s.window->SetFullScreen(!GxGraphics::IsWindowedMode(mode));
}

}  // namespace

// Builds the state from scratch. Any earlier device is shut down and the state replaced; present
// setups are built from settings and desktop modes; then the context and device are created,
// followed by the registry, target stacks and default swap chain. Returns false, with a log line
// and a message box, when there is no window or no context.
bool GxGraphics::Initialize(GxPlatformWindow* window, GxGraphicsListener* listener, GxGraphicsResetHook beforeReset,
                            GxGraphicsResetHook afterReset)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    if (!graphics) {
        ErrorLog(u"GxGraphics::Initialize: no graphics system\n");
        return false;
    }
    GxGraphicsState& s = graphics->GetState();
    if (s.created) Shutdown();
    // Replacing the whole state drops every cached value from an earlier run.
    s = GxGraphicsState();
    s.window = window;
    s.listener = listener;
    s.beforeReset = beforeReset;
    s.afterReset = afterReset;
    DeviceLog(u"OpenGLの初期化を開始します\n");
    if (!window) {
        FailStartup(u"Direct3DCreate9 Failed m_hWnd is NULL\n", u"ウインドウハンドルが取得できません");
        return false;
    }
    GxGraphicsSetting& setting = graphics->GetSetting();
    // Multisampling would need resolve passes for every target; none is offered.
    setting.MultiSampleMode = 0;
    s.setup = GxBuildPresentSetup(setting, DesktopMode(*window), window->GetDisplayModes());
    GxLogPresentSetup(s.setup);
    GxLogRequestedMode(setting);
    // An out-of-range setting also falls back to SCRMODE_WINDOW before being used as an index.
    s.screenMode = setting.ScreenMode;
    // A full-screen mode without a display mode of its size cannot start.
    if (s.screenMode < 0 || s.screenMode > SCRMODE_FULLSCREENX2 || s.setup.present[static_cast<size_t>(s.screenMode)].width == 0)
        s.screenMode = SCRMODE_WINDOW;
    // A partly created context or device is torn down before reporting, so a failed start leaves
    // neither behind.
    if (!CreateContextAndDevice(s)) {
        DestroyDeviceAndContext(s);
        FailStartup(u"OpenGL 3.3 context creation failed\n",
                    u"OpenGLの初期化に失敗しました\nビデオカードとドライバがOpenGL 3.3に対応しているか確認して下さい");
        return false;
    }
    GxLogDeviceReport(s.gl.GetLimits());
    GxLogStartupMode(s.setup, s.screenMode, setting);
    if (!IsWindowedMode(s.screenMode)) window->SetFullScreen(true);

    s.registry = std::make_unique<GxD3DResourceManage>();
    GxD3DResourceManage::SetInstance(s.registry.get());
    s.created = true;
    // There is one stack per simultaneous render target, sized from the device's draw-buffer
    // limit, so this must follow device creation.
    s.targetStacks.assign(static_cast<size_t>(GetMaxSimultaneousRenderTargets()), {});
    s.defaultChain = std::make_unique<GxSwapChain>();
    s.defaultChain->AttachDefault();
    // Selecting the default chain and applying default states rely on the device, registry and
    // stacks set up above.
    SetSwapChain(nullptr, nullptr);
    GxApplyDefaultStates();
    return true;
}

// Tears down in dependency order: batched quads are drawn, the swap chains and resource factories
// go, and resources drop their GPU objects. Only then do the device and context go, followed by
// the registry, target stacks and cached states.
void GxGraphics::Shutdown()
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return;
    s->gl.Flush();
    s->defaultChain.reset();
    s->currentChain = nullptr;
    GxDestroyResourceFactories();
    // Leaked resources give up their GPU objects while the context exists;
    // the registry's end then reports them.
    s->registry->OnLostDevice();
    DestroyDeviceAndContext(*s);
    s->created = false;
    s->registry.reset();
    s->targetStacks.clear();
    s->cache.Clear();
}

// The texture functions use this to skip GL calls when there is no device.
bool GxGraphics::HasDevice()
{
    return GxCurrentDeviceState() != nullptr;
}

// Only marks the scene open; Present refuses to run while it is.
bool GxGraphics::BeginScene()
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    s->sceneOpen = true;
    return true;
}

// Closing the scene draws the batched quads, so Present copies a finished back buffer.
bool GxGraphics::EndScene()
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    s->sceneOpen = false;
    s->gl.Flush();
    return true;
}

// Refuses while a scene is open, and logs but carries on when target 0 still has pushed targets.
// It then copies the back buffer into the given window, or the device's own, at its drawable size
// and swaps.
bool GxGraphics::Present(const GxRect* source, const GxRect* destination, GxPlatformWindow* window)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    if (s->sceneOpen) {
        ErrorLog(u"BeginScene～EndSceneが完了していないのにPresentが呼ばれました\n");
        return false;
    }
    if (!s->targetStacks.empty() && !s->targetStacks[0].empty()) ErrorLog(u"RenderTarget Stack is't empty\n");
    GxPlatformWindow* target = window ? window : s->window;
    int width = 0;
    int height = 0;
    target->GetDrawableSize(width, height);
    s->gl.PresentToWindow(width, height, source, destination);
    target->Swap();
    return true;
}

// A forced reset flushes, lets resources release their GPU objects, and tells the listener and
// then the hook of the loss. It then rebuilds the context and device, restores resources, targets
// and states, and tells both again.
bool GxGraphics::ResetDevice(bool forced, int newMode, int oldMode)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return false;
    // An OpenGL context is never lost by itself; only a forced reset rebuilds.
    if (!forced) return true;
    s->gl.Flush();
    s->registry->OnLostDevice();
    if (s->listener) s->listener->OnLost(newMode, oldMode);
    if (s->beforeReset) s->beforeReset(newMode, oldMode);
    DestroyDeviceAndContext(*s);
    const bool result = CreateContextAndDevice(*s);
    // The restore steps below still run after a failed recreation; the failure only shows in the
    // returned value.
    if (!result) ErrorLog(u"Resetでデバイスの復帰に失敗しました\n");
    s->registry->OnResetDevice();
    RestoreRenderTargets();
    RestoreStates();
    if (s->listener) s->listener->OnRestored(newMode, oldMode);
    if (s->afterReset) s->afterReset(newMode, oldMode);
    return result;
}

// Rejects modes outside the table, or without a display mode, before touching any state.
bool GxGraphics::ChangeScreenMode(int mode)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || mode < 0 || mode > SCRMODE_FULLSCREENX2) return false;
    // A full-screen mode without a display mode cannot be entered; the
    // previous mode stays rather than retrying at every present.
    if (s->setup.present[static_cast<size_t>(mode)].width == 0) return false;
    const int oldMode = s->screenMode;
    // Stored before the reset because the device is recreated from s.screenMode. The window style
    // changes afterwards, whatever the reset returned.
    s->screenMode = mode;
    const bool result = ResetDevice(true, mode, oldMode);
    ApplyWindowStyle(*s, mode);
    return result;
}

int GxGraphics::GetScreenMode()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->screenMode : 0;
}

bool GxGraphics::IsWindowedMode(int mode)
{
    return mode == SCRMODE_WINDOW || mode == SCRMODE_WINDOWSIZE;
}

GxPresentParameters GxGraphics::GetPresentParameters(int mode)
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    // Gives empty parameters for an invalid mode or when there is no graphics state.
    if (!s || mode < 0 || mode >= kGxScreenModeSlots) return {};
    return s->setup.present[static_cast<size_t>(mode)];
}

uint32_t GxGraphics::GetTextureFormat()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->setup.textureFormat : 0;
}

uint32_t GxGraphics::GetRenderTargetFormat()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->setup.renderTargetFormat : 0;
}

uint32_t GxGraphics::GetDepthStencilFormat()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->setup.depthStencilFormat : 0;
}

GxGLDevice* GxGraphics::GetDevice()
{
    GxGraphicsState* s = GxCurrentDeviceState();
    return s ? &s->gl : nullptr;
}

GxD3DResourceManage* GxGraphics::GetResourceManage()
{
    GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->registry.get() : nullptr;
}

namespace {

// Without a graphics state, the default limits answer the queries below: 4096-pixel textures, one
// draw buffer and no S3TC.
GxGLLimits Limits()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->gl.GetLimits() : GxGLLimits{};
}

}  // namespace

int GxGraphics::GetMaxTextureWidth()
{
    return Limits().maxTextureSize;
}

int GxGraphics::GetMaxTextureHeight()
{
    return Limits().maxTextureSize;
}

int GxGraphics::GetMaxSimultaneousRenderTargets()
{
    return Limits().maxDrawBuffers;
}

bool GxGraphics::IsSquareOnly()
{
    // Textures of any width and height combination are allowed.
    return false;
}

bool GxGraphics::IsS3TCSupported()
{
    return Limits().s3tc;
}

void GxGraphics::FlushDrawing()
{
    if (GxGraphicsState* s = GxCurrentDeviceState()) s->gl.Flush();
}

bool GxGraphics::ReadTargetPixels(const GxRect& rect, std::vector<uint32_t>& pixels)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || GxRectWidth(rect) <= 0 || GxRectHeight(rect) <= 0) return false;
    // Sized to width times height words before reading; for example, a 640x480 rectangle gives
    // 307200.
    pixels.assign(static_cast<size_t>(GxRectWidth(rect)) * GxRectHeight(rect), 0);
    return s->gl.ReadPixels(rect, pixels.data());
}

void GxGraphics::SetCapturing(bool capturing)
{
    // Only a flag; BeginCapture and EndCapture set and clear it around a scene capture.
    if (GxGraphicsState* s = GxCurrentGraphicsState()) s->capturing = capturing;
}

bool GxGraphics::IsCapturing()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s && s->capturing;
}
