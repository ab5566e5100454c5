// Small value types shared by drawing, scene content and the content files:
// vectors, quaternion, float colour, 4x4 matrix, rectangles and integer points.
// Plain aggregates with the component order the content files store.
#pragma once

#include <cstdint>

struct GxVector2 {
    float x = 0, y = 0;
    bool operator==(const GxVector2&) const = default;
};

struct GxVector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const GxVector3&) const = default;
};

struct GxVector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const GxVector4&) const = default;
};

struct GxQuat {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const GxQuat&) const = default;
};

struct GxFColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const GxFColor&) const = default;
};

// Row-major: m[row][column].
struct GxMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    bool operator==(const GxMatrix&) const = default;
};

struct GxRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GxRect&) const = default;
};

struct GxFRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GxFRect&) const = default;
};

struct GxPoint2 {
    int32_t x = 0, y = 0;
    bool operator==(const GxPoint2&) const = default;
};

struct GxPoint3 {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const GxPoint3&) const = default;
};

struct GxPoint4 {
    int32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const GxPoint4&) const = default;
};
