// The drawing vertex: a pre-transformed position in render-target pixels, a
// diffuse and a second (specular) colour, one texture-coordinate pair. The
// layout is the 32-byte record the drawing code has always filled.
#pragma once

#include <cstdint>

struct GxVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(GxVertex) == 32, "the vertex is 32 bytes");
