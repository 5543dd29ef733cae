/*
 * Stores a triangle mesh and finds the closest point on its surface. SetMesh checks all input
 * before changing anything, then has the base rebuild the shape if the collider is being
 * simulated. ClosestPoint depends on those checks, as it reads vertices by index without testing
 * bounds.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Log.h"
#include "platform/scene/Transform.h"

namespace fs {
namespace {

// Closest point to p on the triangle (a, b, c) (regions by barycentric coordinates).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Math::Dot(ab, ap), d2 = Math::Dot(ac, ap);
  // Behind both edges that leave a, so the corner itself is closest. The tests for b and c work
  // alike.
  if (d1 <= 0.f && d2 <= 0.f) return a;
  Vector3 bp = p - b;
  float d3 = Math::Dot(ab, bp), d4 = Math::Dot(ac, bp);
  if (d3 >= 0.f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Beside edge ab: with a (0,0,0), b (1,0,0), c (0,1,0) and p (0.5,-1,0), d1 is 0.5 and d3 is
  // -0.5, giving a + ab * 0.5.
  if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Math::Dot(ab, cp), d6 = Math::Dot(ac, cp);
  if (d6 >= 0.f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Over the face: va, vb and vc are scaled to sum to 1, which yields p's projection onto the
  // plane.
  float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Warning("'" + name() + "': mesh with " + std::to_string(indices.size()) +
                 " indices refused; it needs three per triangle");
    return false;
  }
  // Capped so that accepted indices also fit a signed int. With no vertices the limit is 0 and any
  // index is refused; an empty index list passes and clears the mesh.
  const uint32_t limit = static_cast<uint32_t>(std::min<size_t>(vertices.size(), std::numeric_limits<int>::max()));
  for (uint32_t i : indices)
    if (i >= limit) {
      Log::Warning("'" + name() + "': mesh refused; index " + std::to_string(i) + " is past its " +
                   std::to_string(vertices.size()) + " vertices");
      return false;
    }
  for (const Vector3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Log::Warning("'" + name() + "': mesh refused; a vertex is not a finite number");
      return false;
    }
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  ShapeChanged();
  return true;
}

Vector3 MeshCollider::ClosestPoint(const Vector3& point) const {
  // Without triangles there is no surface, so the point comes back unchanged.
  if (_indices.empty()) return point;
  // Brute force over the triangles: level meshes are small, and this is not a per-step query.
  const Matrix4& m = transform().localToWorldMatrix();
  // The centre is added before the matrix applies, so the object's scale and rotation act on it
  // too.
  auto world = [&](uint32_t i) { return Math::MultiplyPoint(m, _vertices[i] + center()); };
  Vector3 best = point;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
    Vector3 q = ClosestOnTriangle(point, world(_indices[t]), world(_indices[t + 1]), world(_indices[t + 2]));
    float d = Math::SqrMagnitude(q - point);
    // Strictly less, so the first of equally near triangles wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace fs
