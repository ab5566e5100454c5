// 4x4 matrix arithmetic for layer animation, in the row-vector convention
// (a point is a row multiplied from the left: p' = p * M).
#pragma once

#include "base/GxGeometry.h"

GxMatrix GxNcMultiply(const GxMatrix& a, const GxMatrix& b);
GxMatrix GxNcTranslation(float x, float y, float z);
GxMatrix GxNcScaling(float x, float y, float z);
// Angles in radians.
GxMatrix GxNcRotationX(float angle);
GxMatrix GxNcRotationY(float angle);
GxMatrix GxNcRotationZ(float angle);
// The transform of a layer or an actor: T(-pivot) . Scale . Rx . Ry . Rz .
// T(pivot) . T(position), rotations in degrees; an angle of exactly zero adds
// nothing.
GxMatrix GxNcMotionTransform(const GxVector3& scale, const GxVector3& pivot, const GxVector3& rotationDegrees,
                             const GxVector3& position);
// (x, y, z, 1) * m, without a perspective divide.
GxVector3 GxNcTransformPoint(const GxMatrix& m, float x, float y, float z);
