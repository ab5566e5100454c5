// Writes small image sets in either content form for the scene tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GxTestPattern {
    int32_t crammedIndex = 0;
    int32_t offsetLeft = 0, offsetTop = 0;
    int32_t crammedLeft = 0, crammedTop = 0, crammedWidth = 4, crammedHeight = 4;
    int32_t width = 4, height = 4;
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

// Writes `set` to `path` (relative to the current directory).
bool GxWriteTestImageSet(const std::string& path, const GxTestImageSet& set);
