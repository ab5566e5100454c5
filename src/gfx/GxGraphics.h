// The engine's single graphics device on OpenGL 3.3: screen modes, present,
// the render-target stacks, the device-state cache with blend modes and
// filters, the resource registry and the device log. Process-wide: every
// operation does nothing (or returns false) while no device exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/GxGraphicsTypes.h"
#include "gfx/GxPresentSetup.h"

class GxPlatformWindow;
class GxSurfaceBase;
class GxSwapChain;
class GxGLDevice;
class GxD3DResourceManage;

class GxGraphicsListener {
public:
    virtual ~GxGraphicsListener() = default;
    virtual void OnLost(int newMode, int oldMode) = 0;
    virtual void OnRestored(int newMode, int oldMode) = 0;
};
using GxGraphicsResetHook = void (*)(int newMode, int oldMode);

struct GxRenderTargetEntry {
    GxSurfaceBase* target = nullptr;
    GxSurfaceBase* depthStencil = nullptr;
    GxRect viewport;  // all zero = none
};

class GxGraphics {
public:
    static bool Initialize(GxPlatformWindow* window, GxGraphicsListener* listener, GxGraphicsResetHook beforeReset,
                           GxGraphicsResetHook afterReset);
    static void Shutdown();
    static bool HasDevice();

    static bool BeginScene();
    static bool EndScene();
    static bool Present(const GxRect* source, const GxRect* destination, GxPlatformWindow* window);
    // A forced reset re-creates the OpenGL context: every registered resource
    // drops its GPU objects and rebuilds them from what it kept.
    static bool ResetDevice(bool forced, int newMode, int oldMode);
    static bool ChangeScreenMode(int mode);
    static int GetScreenMode();
    static bool IsWindowedMode(int mode);
    static GxPresentParameters GetPresentParameters(int mode);
    static uint32_t GetTextureFormat();
    static uint32_t GetRenderTargetFormat();
    static uint32_t GetDepthStencilFormat();
    static GxGLDevice* GetDevice();
    static GxD3DResourceManage* GetResourceManage();

    // Kept capabilities.
    static int GetMaxTextureWidth();
    static int GetMaxTextureHeight();
    static int GetMaxSimultaneousRenderTargets();
    static bool IsSquareOnly();
    static bool IsS3TCSupported();

    static bool Clear(uint32_t flags, GxColor color, float z, uint32_t stencil, const GxRect* rects, int rectCount);
    static void SetViewport(const GxRect* rect);
    static GxRect GetViewport();

    static bool PushRenderTarget(int index, GxSurfaceBase* target, GxSurfaceBase* depthStencil, const GxRect* viewport);
    static bool PopRenderTarget(int index);
    static void RestoreRenderTargets();
    static bool SetRenderTarget(int index, const GxRenderTargetEntry* entry);
    static bool SetDepthStencil(const GxRenderTargetEntry* entry);
    static bool SetSwapChain(GxSwapChain* chain, const GxRect* viewport);
    static size_t GetRenderTargetDepth(int index);
    // Binds a colour texture of the given storage size as target `index`;
    // used by the texture and surface classes.
    static bool BindRenderTargetTexture(int index, unsigned glTexture, int width, int height);

    static bool SetRenderState(uint32_t state, uint32_t value);
    static bool SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
    static bool SetSamplerState(uint32_t sampler, uint32_t state, uint32_t value);
    static uint32_t GetRenderState(uint32_t state);
    static void RestoreStates();

    static void SetBlendMode(int stage, int mode);
    static int GetBlendMode(int stage);
    static void SetTextureFilter(uint32_t filter);
    static uint32_t GetTextureFilter();
    static void SetDepthTest(bool on);
    static void SetDepthWrite(bool on);
    static void SetAlphaTest(bool on, uint32_t reference);
    static void SetMultiSampleAntialias(bool on);
    static void SetSpecular(bool on);
    static void SetCullMode(uint32_t mode);
    static void SetFillMode(uint32_t mode);
    static void SetLighting(bool on);
    static void SetAmbient(GxColor color);
    static void SetFog(bool on, GxColor color, float start, float end);
    static void SetLightCount(int count);
    static int GetLightCount();

    // Flushes pending quads; texture uploads and deletions call this first.
    static void FlushDrawing();
    // The current render target's pixels, top-down ARGB words.
    static bool ReadTargetPixels(const GxRect& rect, std::vector<uint32_t>& pixels);

    static void SetCapturing(bool capturing);
    static bool IsCapturing();
};

// Result codes carried in messages, explained by GxResultCodeText.
enum GxResultCode : uint32_t {
    kGxOk = 0,
    kGxErrNotImpl = 0x80004001,
    kGxErrFail = 0x80004005,
    kGxErrOutOfMemory = 0x8007000E,
    kGxErrInvalidArg = 0x80070057,
    kGxErrOutOfVideoMemory = 0x8876017C,
    kGxErrWrongTextureFormat = 0x88760818,
    kGxErrNotAvailable = 0x8876086A,
    kGxErrInvalidCall = 0x8876086C,
    kGxErrInvalidData = 0x88760B59,
};
