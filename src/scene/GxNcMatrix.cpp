// Matrix arithmetic for layer animation.
#include "scene/GxNcMatrix.h"

#include <cmath>

// Row-by-column product. With row vectors, p * (a * b) applies a first, then b.
GxMatrix GxNcMultiply(const GxMatrix& a, const GxMatrix& b)
{
    GxMatrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

// The offset sits in the fourth row, which GxNcTransformPoint adds after the 3x3 part.
GxMatrix GxNcTranslation(float x, float y, float z)
{
    GxMatrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

GxMatrix GxNcScaling(float x, float y, float z)
{
    GxMatrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

namespace {

// A rotation that turns axis `from` towards axis `to` (row-vector form).
GxMatrix PlaneRotation(int from, int to, float angle)
{
    // With row vectors, the `from` axis maps to (c along from, s along to). For Z at 90 degrees, x
    // (1,0,0) becomes (0,1,0).
    const float c = std::cos(angle), s = std::sin(angle);
    GxMatrix r;
    r.m[from][from] = c;
    r.m[from][to] = s;
    r.m[to][from] = -s;
    r.m[to][to] = c;
    return r;
}

} // namespace

GxMatrix GxNcRotationX(float angle)
{
    return PlaneRotation(1, 2, angle);
}

GxMatrix GxNcRotationY(float angle)
{
    // (2, 0) turns z towards x, keeping the cyclic order x to y, y to z, z to x.
    return PlaneRotation(2, 0, angle);
}

GxMatrix GxNcRotationZ(float angle)
{
    return PlaneRotation(0, 1, angle);
}

GxVector3 GxNcTransformPoint(const GxMatrix& m, float x, float y, float z)
{
    // Treats the point as (x, y, z, 1) and ignores the matrix's fourth column.
    return {x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
            x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
            x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]};
}

GxMatrix GxNcMotionTransform(const GxVector3& scale, const GxVector3& pivot, const GxVector3& rotationDegrees,
                             const GxVector3& position)
{
    // Pi divided by 180.
    constexpr float kDegreesToRadians = 0.017453292f;
    // Moving the pivot to the origin before scaling keeps it fixed. With pivot (10,0,0), scale 2
    // and no rotation or position, 10 goes to 0, 0 and back to 10, while 11 goes to 1, 2, then 12.
    GxMatrix m = GxNcMultiply(GxNcTranslation(-pivot.x, -pivot.y, -pivot.z), GxNcScaling(scale.x, scale.y, scale.z));
    if (rotationDegrees.x != 0.0f) m = GxNcMultiply(m, GxNcRotationX(rotationDegrees.x * kDegreesToRadians));
    if (rotationDegrees.y != 0.0f) m = GxNcMultiply(m, GxNcRotationY(rotationDegrees.y * kDegreesToRadians));
    if (rotationDegrees.z != 0.0f) m = GxNcMultiply(m, GxNcRotationZ(rotationDegrees.z * kDegreesToRadians));
    m = GxNcMultiply(m, GxNcTranslation(pivot.x, pivot.y, pivot.z));
    return GxNcMultiply(m, GxNcTranslation(position.x, position.y, position.z));
}
