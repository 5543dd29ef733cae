/*
 * Stores a box's edge lengths and finds the point of the box nearest to a given one by working in
 * the box's own axes.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Transform.h"

namespace fs {

void BoxCollider::SetSize(const Vector3& size) {
  auto good = [](float v) { return std::isfinite(v) && v > 0.f; };
  if (!good(size.x) || !good(size.y) || !good(size.z)) {
    Log::Warning("'" + name() + "': box size (" + Format::Number(size.x) + ", " + Format::Number(size.y) + ", " +
                 Format::Number(size.z) + ") refused; every edge must be above 0");
    return;
  }
  // An equal size returns early, so ShapeChanged runs only for a real change.
  if (_size == size) return;
  _size = size;
  ShapeChanged();
}

Vector3 BoxCollider::worldHalfExtents() const { return 0.5f * _size * worldScale(); }

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
  Vector3 half = worldHalfExtents();
  Vector3 centre = worldCenter();
  Quaternion rot = worldRotation();
  // With the rotation undone the box is axis-aligned, so a clamp per axis suffices; a point inside
  // passes through unchanged.
  Vector3 local = Math::Rotate(Math::Inverse(rot), point - centre);
  Vector3 clamped = glm::clamp(local, -half, half);
  return centre + Math::Rotate(rot, clamped);
}

}  // namespace fs
