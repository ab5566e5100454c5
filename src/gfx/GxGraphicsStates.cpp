// Device states through the cache: the raw setters, the nine blend modes,
// the texture filter, the small switches and the defaults after creation.
#include <cstring>

#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsState.h"

namespace {

// One blend mode: whether alpha blending is enabled, the colour and alpha operation of the texture
// stage, the blend equation, and the source and destination factors.
struct BlendModeRow {
    bool blending;
    uint32_t stageOp;
    uint32_t blendOp;
    uint32_t source;
    uint32_t destination;
};

// Modes 1-9; anything else blends as mode 2.
constexpr BlendModeRow kBlendModes[] = {
    {true, kGxTopModulate, kGxBlendOpAdd, kGxBlendSrcAlpha, kGxBlendInvSrcAlpha},
    {false, kGxTopModulate, kGxBlendOpAdd, kGxBlendSrcAlpha, kGxBlendInvSrcAlpha},
    {true, kGxTopModulate, kGxBlendOpAdd, kGxBlendSrcAlpha, kGxBlendInvSrcAlpha},
    {true, kGxTopModulate, kGxBlendOpAdd, kGxBlendSrcAlpha, kGxBlendOne},
    {true, kGxTopModulate2x, kGxBlendOpAdd, kGxBlendSrcAlpha, kGxBlendOne},
    {true, kGxTopModulate, kGxBlendOpRevSubtract, kGxBlendSrcAlpha, kGxBlendOne},
    {true, kGxTopModulate, kGxBlendOpAdd, kGxBlendZero, kGxBlendSrcColor},
    {true, kGxTopModulate, kGxBlendOpAdd, kGxBlendInvDestColor, kGxBlendInvSrcColor},
    {true, kGxTopModulate, kGxBlendOpAdd, kGxBlendInvDestColor, kGxBlendOne},
    {true, kGxTopModulate, kGxBlendOpSubtract, kGxBlendOne, kGxBlendOne},
};

// Copies a float's bits into a word so that fog distances can travel through the uint32_t
// render-state values; memcpy avoids type-punning through pointers, and 1.0f becomes 0x3F800000.
uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

}  // namespace

// The cache decides whether OpenGL is touched: the apply call runs only when UpdateRenderState
// returns true, yet the setter still returns true in that case; false means no device or a state
// number out of range.
bool GxGraphics::SetRenderState(uint32_t state, uint32_t value)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || state >= kGxRenderStateCount) return false;
    if (s->cache.UpdateRenderState(state, value)) s->gl.ApplyRenderState(state, s->cache);
    return true;
}

// Same pattern as SetRenderState, with both the stage and the state bounds-checked before the
// cache is used.
bool GxGraphics::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || stage >= kGxStageCount || state >= kGxStageStateCount) return false;
    if (s->cache.UpdateStageState(stage, state, value)) s->gl.ApplyStageState(stage, state, s->cache);
    return true;
}

bool GxGraphics::SetSamplerState(uint32_t sampler, uint32_t state, uint32_t value)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || sampler >= kGxSamplerCount || state >= kGxSamplerStateCount) return false;
    if (s->cache.UpdateSamplerState(sampler, state, value)) s->gl.ApplySamplerState(sampler, state, s->cache);
    return true;
}

// Reads the cached value, so it answers while a graphics system exists even before its device is
// created; 0 when there is no system.
uint32_t GxGraphics::GetRenderState(uint32_t state)
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->cache.GetRenderState(state) : 0;
}

// Replays every state the cache records as set into OpenGL, e.g. after the context has been
// re-created; the values are taken from the cache, so the callbacks ignore their value argument.
void GxGraphics::RestoreStates()
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s) return;
    s->cache.ForEachSet([&](uint32_t state, uint32_t) { s->gl.ApplyRenderState(state, s->cache); },
                        [&](uint32_t stage, uint32_t state, uint32_t) { s->gl.ApplyStageState(stage, state, s->cache); },
                        [&](uint32_t sampler, uint32_t state, uint32_t) { s->gl.ApplySamplerState(sampler, state, s->cache); });
}

// Mode 0 re-applies the mode stored for the stage: with 4 stored, SetBlendMode(0, 0) applies row
// 4, the additive source-alpha blend.
void GxGraphics::SetBlendMode(int stage, int mode)
{
    GxGraphicsState* s = GxCurrentDeviceState();
    if (!s || stage < 0 || stage >= static_cast<int>(kGxStageCount)) return;
    if (mode == 0) mode = s->blendModes[static_cast<size_t>(stage)];
    s->blendModes[static_cast<size_t>(stage)] = mode;
    // Out-of-range modes are stored as given but apply row 0, which matches row 2: mode 12 blends
    // as mode 2 and GetBlendMode still returns 12.
    const BlendModeRow& row = kBlendModes[mode >= 1 && mode <= 9 ? mode : 0];
    const uint32_t st = static_cast<uint32_t>(stage);
    // Blend enable, equation and factors are render states shared by all stages, so the stage set
    // last decides them; only the colour and alpha operations are per stage.
    SetRenderState(kGxRsAlphaBlendEnable, row.blending ? 1 : 0);
    SetTextureStageState(st, kGxTssColorOp, row.stageOp);
    SetTextureStageState(st, kGxTssColorArg1, kGxTaTexture);
    SetTextureStageState(st, kGxTssAlphaOp, row.stageOp);
    SetTextureStageState(st, kGxTssAlphaArg1, kGxTaTexture);
    SetRenderState(kGxRsBlendOp, row.blendOp);
    SetRenderState(kGxRsSrcBlend, row.source);
    SetRenderState(kGxRsDestBlend, row.destination);
}

int GxGraphics::GetBlendMode(int stage)
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    if (!s || stage < 0 || stage >= static_cast<int>(kGxStageCount)) return 0;
    return s->blendModes[static_cast<size_t>(stage)];
}

// The filter is remembered even without a device, but only sampler 0 gets it.
void GxGraphics::SetTextureFilter(uint32_t filter)
{
    if (GxGraphicsState* s = GxCurrentGraphicsState()) s->textureFilter = filter;
    SetSamplerState(0, kGxSampMagFilter, filter);
    SetSamplerState(0, kGxSampMinFilter, filter);
}

uint32_t GxGraphics::GetTextureFilter()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->textureFilter : kGxFilterPoint;
}

void GxGraphics::SetDepthTest(bool on)
{
    SetRenderState(kGxRsZEnable, on ? 1 : 0);
}

void GxGraphics::SetDepthWrite(bool on)
{
    SetRenderState(kGxRsZWriteEnable, on ? 1 : 0);
}

// Turning the test off leaves the old reference and function in place; they are written only when
// enabling.
void GxGraphics::SetAlphaTest(bool on, uint32_t reference)
{
    SetRenderState(kGxRsAlphaTestEnable, on ? 1 : 0);
    if (on) {
        SetRenderState(kGxRsAlphaRef, reference);
        SetRenderState(kGxRsAlphaFunc, kGxCmpGreaterEqual);
    }
}

void GxGraphics::SetMultiSampleAntialias(bool on)
{
    SetRenderState(kGxRsMultiSampleAntialias, on ? 1 : 0);
}

void GxGraphics::SetSpecular(bool on)
{
    SetRenderState(kGxRsSpecularEnable, on ? 1 : 0);
}

void GxGraphics::SetCullMode(uint32_t mode)
{
    SetRenderState(kGxRsCullMode, mode);
}

void GxGraphics::SetFillMode(uint32_t mode)
{
    SetRenderState(kGxRsFillMode, mode);
}

void GxGraphics::SetLighting(bool on)
{
    SetRenderState(kGxRsLighting, on ? 1 : 0);
}

void GxGraphics::SetAmbient(GxColor color)
{
    SetRenderState(kGxRsAmbient, color);
}

void GxGraphics::SetFog(bool on, GxColor color, float start, float end)
{
    SetRenderState(kGxRsFogEnable, on ? 1 : 0);
    SetRenderState(kGxRsFogColor, color);
    SetRenderState(kGxRsFogStart, FloatBits(start));
    SetRenderState(kGxRsFogEnd, FloatBits(end));
}

// Only stored and clamped to 0..4 (7 becomes 4, -1 becomes 0); no device state is set here.
void GxGraphics::SetLightCount(int count)
{
    if (GxGraphicsState* s = GxCurrentGraphicsState()) s->lightCount = count < 0 ? 0 : count > 4 ? 4 : count;
}

int GxGraphics::GetLightCount()
{
    const GxGraphicsState* s = GxCurrentGraphicsState();
    return s ? s->lightCount : 0;
}

// Needs a device: every call below does nothing without one. The viewport comes first so that it
// covers the whole current target, then every stage gets mode 2.
void GxApplyDefaultStates()
{
    GxGraphics::SetViewport(nullptr);
    for (int stage = 0; stage < static_cast<int>(kGxStageCount); ++stage) {
        GxGraphics::SetBlendMode(stage, 2);
        GxGraphics::SetTextureStageState(static_cast<uint32_t>(stage), kGxTssAlphaArg2, kGxTaDiffuse);
        GxGraphics::SetTextureStageState(static_cast<uint32_t>(stage), kGxTssColorArg2, kGxTaDiffuse);
    }
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    GxGraphics::SetSamplerState(0, kGxSampAddressU, kGxAddressWrap);
    GxGraphics::SetSamplerState(0, kGxSampAddressV, kGxAddressWrap);
    GxGraphics::SetRenderState(kGxRsBlendOp, kGxBlendOpAdd);
    GxGraphics::SetRenderState(kGxRsSeparateAlphaBlendEnable, 1);
    GxGraphics::SetRenderState(kGxRsBlendOpAlpha, kGxBlendOpMax);
    GxGraphics::SetDepthTest(false);
    GxGraphics::SetDepthWrite(false);
    GxGraphics::SetAlphaTest(false, 128);
    // Set explicitly because SetAlphaTest(false, ...) skips the reference and the function.
    GxGraphics::SetRenderState(kGxRsAlphaRef, 128);
    GxGraphics::SetRenderState(kGxRsAlphaFunc, kGxCmpGreaterEqual);
    GxGraphics::SetMultiSampleAntialias(true);
    GxGraphics::SetSpecular(true);
    GxGraphics::SetCullMode(kGxCullNone);
    GxGraphics::SetFillMode(kGxFillSolid);
    GxGraphics::SetLighting(false);
    GxGraphics::SetAmbient(0x4C4C4C4C);  // (0.3, 0.3, 0.3, 0.3)
    GxGraphics::SetFog(false, 0, 0.0f, 1.0f);
    GxGraphics::SetLightCount(0);
}
