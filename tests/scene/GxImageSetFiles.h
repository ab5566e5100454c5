// Writes small image sets in either content form for the scene tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/GxGeometry.h"

struct GxTestPattern {
    int32_t crammedIndex = 0;
    int32_t offsetLeft = 0, offsetTop = 0;
    int32_t crammedLeft = 0, crammedTop = 0, crammedWidth = 4, crammedHeight = 4;
    int32_t width = 4, height = 4;
    float centerX = 1.5f, centerY = 2.5f;
    GxFRect rawUV{0.25f, 0.5f, 0.75f, 1.0f};
};

struct GxTestOrigin {
    std::u16string name;
    std::vector<GxTestPattern> patterns;
};

struct GxTestAtlas {
    std::u16string name;
    int32_t width = 8, height = 8;
};

struct GxTestImageSet {
    bool economy = false;
    bool text = false;
    // Older sets have no texture-coordinate rectangle per pattern.
    bool rawUV = true;
    std::vector<GxTestAtlas> atlases;
    std::vector<GxTestOrigin> origins;
};

// A pattern of `width` x `height` packed at atlas x `left`, top 0, with its
// centre at its top left.
GxTestPattern GxTestPackedPattern(int left, int width, int height);

// Writes `set` to `path` (relative to the current directory).
bool GxWriteTestImageSet(const std::string& path, const GxTestImageSet& set);

// Writes a PNG picture whose pixel (x, y) is the ARGB word texel(x, y).
bool GxWriteTestPicture(const std::string& path, int width, int height, uint32_t (*texel)(int x, int y));
