// Drawing a laid-out text through the glyph maps: rubies above their base
// text, then the characters, each over its shadow, at the cells the layout
// computed (scaled and placed at the window's world position).
#pragma once

#include <cstdint>
#include <vector>

#include "task/GxTaskBase.h"

class GxTaskActor;
class GxTextLayout;

// Where and how a window draws its layout.
struct GxTextDrawFrame {
    GxVec4 world;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int alpha = 255;
    int blendMode = 2;
    bool drawRubies = true;
    int rubyMargin = 0;  // space above the first line for rubies
    // Characters without a colour command: the read colour instead of the
    // normal one (message window) ...
    bool readColor = false;
    // ... or every character in the colour it was laid out with (text window).
    bool ownColors = false;
};

// The actor's place, scale, alpha and blend mode, and the defaults for the rest.
GxTextDrawFrame GxActorTextFrame(const GxTaskActor& actor);

// One ruby character at its point relative to the window.
struct GxRubyGlyphPlace {
    char16_t code;
    float x;
    float y;
};

// Rubies are centred over their base text; one that would reach past the
// region's right edge continues at the start of the next line.
std::vector<GxRubyGlyphPlace> GxPlaceRubyGlyphs(const GxTextLayout& layout);
void GxDrawTextLayout(const GxTextLayout& layout, const GxTextDrawFrame& frame);
