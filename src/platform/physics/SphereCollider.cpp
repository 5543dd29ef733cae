/*
 * Keeps a sphere's radius finite and above zero, and works out its world-space radius and closest
 * point, with the sphere staying round under uneven scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Transform.h"

namespace fs {

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0.f) {
    Log::Warning("'" + name() + "': sphere radius " + Format::Number(radius) + " refused; it must be above 0");
    return;
  }
  if (_radius == radius) return;
  _radius = radius;
  ShapeChanged();
}

float SphereCollider::worldRadius() const {
  Vector3 s = worldScale();
  return _radius * std::max({s.x, s.y, s.z});
}

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
  Vector3 centre = worldCenter();
  Vector3 d = point - centre;
  float r = worldRadius();
  float len = Math::Magnitude(d);
  // Also covers the centre itself, where len is 0 and the division below would fail.
  if (len <= r) return point;
  return centre + d * (r / len);
}

}  // namespace fs
