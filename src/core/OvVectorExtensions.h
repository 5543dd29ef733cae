#pragma once
// Small vector helpers used by movement and camera code.
#include "platform/math/Math.h"

namespace fs::OvVectorExtensions {

// (v.x, 0, v.z): the vector flattened onto the ground plane.
inline Vector3 ToFlattened(const Vector3& v) { return {v.x, 0.f, v.z}; }
// (p.x, 0, p.y): a 2D input direction laid onto the ground plane.
inline Vector3 ToFlatVector3XZ(const Vector2& p) { return {p.x, 0.f, p.y}; }

}  // namespace fs::OvVectorExtensions
