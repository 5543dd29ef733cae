#pragma once
// BoxCollider: a box of `size` (edge lengths in the object's local space) around the centre.
#include "platform/physics/Collider.h"

namespace fs {

class BoxCollider final : public Collider {
 public:
  // ---- settings
  const Vector3& size() const { return _size; }
  void SetSize(const Vector3& size);  // every edge above 0, else refused with a warning

  // ---- geometry
  ColliderShape shape() const override { return ColliderShape::Box; }
  Vector3 worldHalfExtents() const;  // half the size, times the object's scale
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  Vector3 _size{1.f};
};

}  // namespace fs
