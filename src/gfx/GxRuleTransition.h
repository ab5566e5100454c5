// The rule (mask) transition of backgrounds, composed on the processor: the
// captured scene gets an alpha from the rule picture's red channel that
// falls as the progress rises.
#pragma once

class GxSurface;
class GxTexture;

#include <string_view>

// A rule picture (A8R8G8B8 scratch surface), or an empty surface of the
// back-buffer size for an empty name; the graphics system keeps one at a
// time. Null without a graphics system.
GxSurface* LoadRuleSurface(std::u16string_view name);
void ReleaseRuleSurface();
// target = the captured scene's colours with alpha = clamp(red - p x 510 + 255);
// a rule smaller than the back buffer leaves the target as it is.
void ComposeRuleTransition(GxTexture& target, float progress);
