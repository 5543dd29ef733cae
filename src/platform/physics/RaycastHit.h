#pragma once
// RaycastHit: one hit of a ray cast.
#include "platform/math/Math.h"

namespace fs {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // what was hit (valid until the scene changes; keep a Ref to hold on to it)
  Vector3 point{0.f};            // where the ray met the surface, in world space
  Vector3 normal{0.f};           // surface normal there, facing the ray's origin
  float distance = 0.f;          // from the ray's origin to the point
};

}  // namespace fs
