// The graphics subsystem as one owned object: the display settings, the
// device state behind GxGraphics, the shared texture factories, the global
// render targets and the rule picture of background transitions. The core's
// display owns one, so does a test or a benchmark; GxGraphics and the other
// named operations reach the current one and do nothing (or fail) while
// none exists.
#pragma once

#include "base/GxCurrentInstance.h"
#include "base/GxObjectNotCopyable.h"
#include "gfx/GxGlobalRenderTargets.h"
#include "gfx/GxGraphicsSetting.h"
#include "gfx/GxGraphicsState.h"
#include "gfx/GxRuleTransition.h"
#include "gfx/GxTextureFactory.h"

class GxGraphicsSystem : GxObjectNotCopyable {
public:
    GxGraphicsSystem() = default;
    ~GxGraphicsSystem() { Shutdown(); }

    // Releases the rule transition and the global render targets, then closes
    // the device (GxGraphics::Shutdown); nothing happens without a device.
    void Shutdown();

    // Null when no graphics system exists.
    static GxGraphicsSystem* GetCurrent() { return GxCurrentInstance<GxGraphicsSystem>::Get(); }

    // Read when the device is created; change it before GxGraphics::Initialize.
    GxGraphicsSetting& GetSetting() { return m_Setting; }
    GxGraphicsState& GetState() { return m_State; }
    GxTextureFactory& GetTextureFactory() { return m_Textures; }
    GxTextureFlexFactory& GetTextureFlexFactory() { return m_FlexTextures; }
    GxGlobalRenderTargets& GetGlobalRenderTargets() { return m_GlobalTargets; }
    GxRuleTransition& GetRuleTransition() { return m_RuleTransition; }

private:
    GxGraphicsSetting m_Setting;
    GxGraphicsState m_State;
    // The resources below live on the device above and go before it.
    GxTextureFactory m_Textures;
    GxTextureFlexFactory m_FlexTextures;
    GxGlobalRenderTargets m_GlobalTargets;
    GxRuleTransition m_RuleTransition;
    GxCurrentInstance<GxGraphicsSystem> m_Current{this};
};
