#pragma once
// CapsuleCollider: a capsule around the centre, along one local axis. `height` is the whole length,
// caps included; a height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace fs {

class CapsuleCollider final : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  // ---- settings
  float radius() const { return _radius; }
  void SetRadius(float radius);  // above 0, else refused with a warning
  float height() const { return _height; }
  void SetHeight(float height);  // 0 or above, else refused with a warning
  int direction() const { return _direction; }
  void SetDirection(int axis);  // 0 (X), 1 (Y) or 2 (Z), else refused with a warning

  // ---- geometry
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  float worldRadius() const;  // times the larger scale across the axis
  float worldHeight() const;  // times the scale along the axis, at least twice the world radius
  Vector3 worldAxis() const;  // unit direction of the capsule's axis
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.f;
  int _direction = Y;
};

}  // namespace fs
