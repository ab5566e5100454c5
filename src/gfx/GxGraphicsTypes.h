// The numbers the engine's callers speak in: pixel formats, pools, resource
// types and the device-state numbers of the fixed-function pipeline the
// drawing code was written against. The OpenGL device translates them; the
// numbers themselves stay stable because saved settings and callers use them.
#pragma once

#include <cstdint>

#include "base/GxGeometry.h"

using GxColor = uint32_t;  // packed ARGB, alpha in the top byte

// Width is right minus left, so right is one past the last column: {0, 0, 640, 480} gives 640.
// Nothing is clamped, and a right below left gives a negative width.
inline int32_t GxRectWidth(const GxRect& rect)
{
    return rect.right - rect.left;
}

// Height is bottom minus top, with bottom exclusive on the same rule as the width.
inline int32_t GxRectHeight(const GxRect& rect)
{
    return rect.bottom - rect.top;
}

// All zero stands for "no rectangle".
inline bool GxRectIsEmpty(const GxRect& rect)
{
    // Only the all-zero rectangle counts as empty: {5, 5, 5, 5} has no area, yet this test does
    // not call it empty.
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// Each value is the stored number itself, so the values are not consecutive and no entry may be
// renumbered; kGxFmtUnknown (0) is the one value that names no format.
enum GxFormat : uint32_t {
    kGxFmtUnknown = 0,
    kGxFmtR8G8B8 = 20,
    kGxFmtA8R8G8B8 = 21,
    kGxFmtX8R8G8B8 = 22,
    kGxFmtR5G6B5 = 23,
    kGxFmtX1R5G5B5 = 24,
    kGxFmtA1R5G5B5 = 25,
    kGxFmtA4R4G4B4 = 26,
    kGxFmtA2R10G10B10 = 35,
    kGxFmtX4R4G4B4 = 30,
    kGxFmtD15S1 = 73,
    kGxFmtD24S8 = 75,
    kGxFmtD24X8 = 77,
    kGxFmtD24X4S4 = 79,
    kGxFmtDXT1 = 0x31545844,  // "DXT1"
    kGxFmtDXT2 = 0x32545844,
    kGxFmtDXT3 = 0x33545844,
    kGxFmtDXT4 = 0x34545844,
    kGxFmtDXT5 = 0x35545844,
};

enum GxPool : uint32_t { kGxPoolDefault = 0, kGxPoolManaged = 1, kGxPoolSystemMem = 2, kGxPoolScratch = 3 };

// Numbers 10 to 12 have no name here, so a switch on this type sees no value between
// OBJTYPE_SHADEREFFECT and OBJTYPE_IMAGEDATA.
enum GxObjType : int {
    OBJTYPE_NONE = 0,
    OBJTYPE_TEXTURE = 1,
    OBJTYPE_FLEXTEXTURE = 2,
    OBJTYPE_BUFFEREDTEXTURE = 3,
    OBJTYPE_RENDERTARGET = 4,
    OBJTYPE_DEPTHSTENCIL = 5,
    OBJTYPE_SURFACE = 6,
    OBJTYPE_SWAPCHAIN = 7,
    OBJTYPE_MESH = 8,
    OBJTYPE_SHADEREFFECT = 9,
    OBJTYPE_IMAGEDATA = 13,
};

// Render-state numbers of the cache (the ones the engine sets).
enum GxRenderState : uint32_t {
    kGxRsZEnable = 7,
    kGxRsFillMode = 8,
    kGxRsZWriteEnable = 14,
    kGxRsAlphaTestEnable = 15,
    kGxRsSrcBlend = 19,
    kGxRsDestBlend = 20,
    kGxRsCullMode = 22,
    kGxRsAlphaRef = 24,
    kGxRsAlphaFunc = 25,
    kGxRsAlphaBlendEnable = 27,
    kGxRsFogEnable = 28,
    kGxRsSpecularEnable = 29,
    kGxRsFogColor = 34,
    kGxRsFogStart = 36,
    kGxRsFogEnd = 37,
    kGxRsLighting = 137,
    kGxRsAmbient = 139,
    kGxRsMultiSampleAntialias = 161,
    kGxRsBlendOp = 171,
    kGxRsSeparateAlphaBlendEnable = 206,
    kGxRsSrcBlendAlpha = 207,
    kGxRsDestBlendAlpha = 208,
    kGxRsBlendOpAlpha = 209,
};
// One more than the highest named state (209), so an array indexed directly by state number has a
// slot for each named state.
inline constexpr uint32_t kGxRenderStateCount = 210;

enum GxBlendFactor : uint32_t {
    kGxBlendZero = 1,
    kGxBlendOne = 2,
    kGxBlendSrcColor = 3,
    kGxBlendInvSrcColor = 4,
    kGxBlendSrcAlpha = 5,
    kGxBlendInvSrcAlpha = 6,
    kGxBlendDestAlpha = 7,
    kGxBlendInvDestAlpha = 8,
    kGxBlendDestColor = 9,
    kGxBlendInvDestColor = 10,
};

enum GxBlendOp : uint32_t { kGxBlendOpAdd = 1, kGxBlendOpSubtract = 2, kGxBlendOpRevSubtract = 3, kGxBlendOpMin = 4, kGxBlendOpMax = 5 };

enum GxTextureStageState : uint32_t {
    kGxTssColorOp = 1,
    kGxTssColorArg1 = 2,
    kGxTssColorArg2 = 3,
    kGxTssAlphaOp = 4,
    kGxTssAlphaArg1 = 5,
    kGxTssAlphaArg2 = 6,
};
// Eight texture stages with 33 state slots each; the named stage states use only numbers 1 to 6.
inline constexpr uint32_t kGxStageCount = 8;
inline constexpr uint32_t kGxStageStateCount = 33;

enum GxTextureOp : uint32_t { kGxTopDisable = 1, kGxTopSelectArg1 = 2, kGxTopSelectArg2 = 3, kGxTopModulate = 4, kGxTopModulate2x = 5 };
enum GxTextureArg : uint32_t { kGxTaDiffuse = 0, kGxTaCurrent = 1, kGxTaTexture = 2 };

enum GxSamplerState : uint32_t { kGxSampAddressU = 1, kGxSampAddressV = 2, kGxSampMagFilter = 5, kGxSampMinFilter = 6, kGxSampMipFilter = 7 };
// Eight samplers with 14 state slots each, which is room for the highest named sampler state, 7.
inline constexpr uint32_t kGxSamplerCount = 8;
inline constexpr uint32_t kGxSamplerStateCount = 14;

enum GxTextureFilter : uint32_t { kGxFilterNone = 0, kGxFilterPoint = 1, kGxFilterLinear = 2 };
enum GxTextureAddress : uint32_t { kGxAddressWrap = 1, kGxAddressMirror = 2, kGxAddressClamp = 3 };
// Cull and fill modes start at 1, so a zero-initialised state value is none of them.
enum GxCullMode : uint32_t { kGxCullNone = 1, kGxCullCW = 2, kGxCullCCW = 3 };
enum GxFillMode : uint32_t { kGxFillPoint = 1, kGxFillWireframe = 2, kGxFillSolid = 3 };
enum GxCompareFunc : uint32_t { kGxCmpGreaterEqual = 7 };

// Clear flags.
inline constexpr uint32_t kGxClearTarget = 1;
// The clear flags are separate bits to be ORed together: kGxClearTarget | kGxClearZBuffer |
// kGxClearStencil is 7 and clears all three.
inline constexpr uint32_t kGxClearZBuffer = 2;
inline constexpr uint32_t kGxClearStencil = 4;

// Screen modes that are built.
enum GxScreenMode : int { SCRMODE_WINDOW = 0, SCRMODE_WINDOWSIZE = 1, SCRMODE_FULLSCREEN = 2, SCRMODE_FULLSCREENX2 = 3 };
// There is room for 15 screen modes, though only numbers 0 to 3 are named.
inline constexpr int kGxScreenModeSlots = 15;
