#pragma once
// MeshCollider: a triangle mesh for level geometry. It never takes part in a body's mass: under a
// dynamic rigid body it only follows the body (with a warning); under a kinematic one it moves with it.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace fs {

class MeshCollider final : public Collider {
 public:
  // ---- settings
  // Vertices in the object's local space and three indices per triangle. Refused with a warning (the
  // mesh stays as it was) when the index count is not a multiple of 3 or an index is out of range.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  int triangleCount() const { return static_cast<int>(_indices.size() / 3); }

  // ---- geometry
  ColliderShape shape() const override { return ColliderShape::Mesh; }
  // The closest point on the mesh's surface (a mesh has no inside).
  Vector3 ClosestPoint(const Vector3& point) const override;

 private:
  std::vector<Vector3> _vertices;
  std::vector<uint32_t> _indices;
};

}  // namespace fs
