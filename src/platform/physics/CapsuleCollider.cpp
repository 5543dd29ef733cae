/*
 * Checks and stores a capsule's local sizes and derives its world-space shape from them on demand.
 * The setters store a new value before calling ShapeChanged; refused or equal values return
 * without that call. ClosestPoint treats the capsule as an inner segment plus a radius, built from
 * the world getters.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Transform.h"

namespace fs {

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0.f) {
    Log::Warning("'" + name() + "': capsule radius " + Format::Number(radius) + " refused; it must be above 0");
    return;
  }
  if (_radius == radius) return;
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height) || height < 0.f) {
    Log::Warning("'" + name() + "': capsule height " + Format::Number(height) + " refused; it must be 0 or above");
    return;
  }
  if (_height == height) return;
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < X || axis > Z) {
    Log::Warning("'" + name() + "': capsule direction " + std::to_string(axis) + " refused; use 0 (X), 1 (Y) or 2 (Z)");
    return;
  }
  if (_direction == axis) return;
  _direction = axis;
  ShapeChanged();
}

float CapsuleCollider::worldRadius() const {
  Vector3 s = worldScale();
  // The two scales across the axis: y and z for X, x and z for Y, x and y for Z.
  float across[2] = {_direction == X ? s.y : s.x, _direction == Z ? s.y : s.z};
  return _radius * std::max(across[0], across[1]);
}

float CapsuleCollider::worldHeight() const {
  float along = worldScale()[_direction];
  // The lower bound keeps ClosestPoint's clamp range valid: at scale 1, radius 0.5 and height 0.6
  // give 1, so half is 0, not -0.2.
  return std::max(_height * along, 2.f * worldRadius());
}

Vector3 CapsuleCollider::worldAxis() const {
  Vector3 local(0.f);
  local[_direction] = 1.f;
  return Math::Rotate(worldRotation(), local);
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
  float r = worldRadius();
  float half = 0.5f * worldHeight() - r;  // half the length of the inner segment
  Vector3 centre = worldCenter();
  Vector3 axis = worldAxis();
  float t = std::clamp(Math::Dot(point - centre, axis), -half, half);
  Vector3 onSegment = centre + axis * t;
  Vector3 d = point - onSegment;
  float len = Math::Magnitude(d);
  // A point inside comes back unchanged, which also keeps a zero len out of the division.
  if (len <= r) return point;
  return onSegment + d * (r / len);
}

}  // namespace fs
