#pragma once
// SphereCollider: a sphere of `radius` around the centre.
#include "platform/physics/Collider.h"

namespace fs {

class SphereCollider final : public Collider {
 public:
  // ---- settings
  float radius() const { return _radius; }
  void SetRadius(float radius);  // above 0, else refused with a warning

  // ---- geometry
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  float worldRadius() const;  // times the largest axis of the object's scale
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace fs
