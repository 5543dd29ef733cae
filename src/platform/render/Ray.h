#pragma once
// Ray: an origin and a unit direction.
#include "platform/math/Math.h"

namespace fs {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace fs
