// The rule (mask) transition of backgrounds: the captured scene gets an
// alpha from the rule picture's red channel that falls as the progress
// rises, so dark rule pixels let the new background through first. The
// graphics system keeps one; it composes on the GPU every frame.
#pragma once

#include <string_view>

#include "gfx/GxRuleShader.h"
#include "gfx/GxTexture.h"

class GxRuleTransition {
public:
    // A rule picture (A8R8G8B8, placed at the top left, not stretched), or
    // an all-zero rule of the back-buffer size for an empty name. A picture
    // that cannot be loaded leaves no rule, so composing changes nothing.
    bool LoadRule(std::u16string_view name);
    void Release();
    // target = the captured scene's colours with alpha =
    // clamp(red - progress x 510 + 255, 0, 255) over the back buffer's
    // size. Nothing happens (false) when the rule or the target is smaller
    // than the back buffer. The pass writes the target's GPU picture only:
    // a managed target's memory copy stays as it was, so read the result
    // back from the GPU (draw it, or use a render target, whose GetPixel
    // reads the GPU).
    bool Compose(GxTexture& target, float progress);

    const GxTexture& GetRule() const { return m_Rule; }

private:
    GxTexture m_Rule;
    GxRuleShader m_Shader;
};

// The graphics system's rule transition after loading `name` into it; null
// without a graphics system.
GxRuleTransition* LoadRuleSurface(std::u16string_view name);
void ReleaseRuleSurface();
// Composes with the graphics system's rule and capture; see Compose.
bool ComposeRuleTransition(GxTexture& target, float progress);
