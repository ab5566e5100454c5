// The device's state, shared by the files that implement GxGraphics and held
// by the graphics system. Nothing else reaches into it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gfx/GxD3DResourceManage.h"
#include "gfx/GxGLDevice.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxPresentSetup.h"
#include "gfx/GxStateCache.h"
#include "gfx/GxSwapChain.h"

struct GxGraphicsState {
    GxPlatformWindow* window = nullptr;
    GxGraphicsListener* listener = nullptr;
    GxGraphicsResetHook beforeReset = nullptr;
    GxGraphicsResetHook afterReset = nullptr;
    std::unique_ptr<GxD3DResourceManage> registry;
    GxGLDevice gl;
    GxStateCache cache;
    bool created = false;
    bool sceneOpen = false;
    bool capturing = false;
    int screenMode = 0;
    GxPresentSetup setup;
    std::vector<std::vector<GxRenderTargetEntry>> targetStacks;
    std::unique_ptr<GxSwapChain> defaultChain;
    GxSwapChain* currentChain = nullptr;
    GxRect viewport;
    std::array<int, kGxStageCount> blendModes{};
    uint32_t textureFilter = kGxFilterPoint;
    int lightCount = 0;
};

// The current graphics system's state, or null without one.
GxGraphicsState* GxCurrentGraphicsState();
// The same, but only while its device exists.
GxGraphicsState* GxCurrentDeviceState();
// Applies the default device states after creation.
void GxApplyDefaultStates();
