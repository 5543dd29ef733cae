/*
 * Builds the vertices and indices of each primitive from flat quads, surfaces of revolution around
 * +Y and flat end discs. Build picks the facet counts for the level of detail, lets the helpers
 * append their parts to one MeshData, and measures the bounds last. Each helper notes the vertex
 * count before it appends, so its indices stay right when several parts share a mesh. Triangles a,
 * b, c are wound so that (b - a) x (c - a) points out of the surface, and new shapes have to keep
 * to that.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>

#include "platform/math/Math.h"

namespace fs {

namespace {

constexpr float kPi = Math::Pi;

// Low-poly on purpose: the look is flat-shaded facets readable on a phone.
// Segments around and sphere rings per level of detail; multiples of 4 around, so the shapes reach
// their full width on both axes (and match their colliders) at every level.
struct Detail {
  int segments, rings, tube;
};
// One row per level, in the order segments, rings, tube. The ring counts have to be even, because
// Sphere takes row rings / 2 as the equator.
constexpr Detail kDetails[PrimitiveMesh::kDetailLevels] = {{12, 6, 8}, {8, 4, 6}};

// The corners go around the face so that (b - a) x (c - a) points along `n`. Each quad has four
// vertices of its own, which keeps its normal flat instead of shared with the next face.
void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (const Vector3& p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Cube(MeshData& m) {
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    for (float s : {1.f, -1.f}) {
      Vector3 n = axes[i] * s;
      // Taking the next two axes in cyclic order makes u x v point along +axes[i] (for X, Y x Z =
      // X). The face on the negative side therefore needs the opposite corner order below.
      Vector3 u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
      Vector3 c = n * 0.5f;
      if (s > 0)
        AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
      else
        AddQuad(m, c - u - v, c - u + v, c + u + v, c + u - v, n);
    }
  }
}

// A surface of revolution around +Y through a profile of (radius, y) points, with normals of the profile.
void Revolve(MeshData& m, const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  auto rows = static_cast<uint32_t>(profile.size());
  // The column at angle 0 is made again at the end, so each segment finds its neighbour at `i0 +
  // rows` without wrapping. With 12 segments and 2 rows this gives 26 vertices and 24 triangles.
  for (int s = 0; s <= segments; ++s) {
    float a = 2.f * kPi * float(s) / float(segments);
    float ca = std::cos(a), sa = std::sin(a);
    for (uint32_t r = 0; r < rows; ++r) {
      m.vertices.push_back({{profile[r].x * ca, profile[r].y, profile[r].x * sa},
                            Math::Normalized(Vector3{normals[r].x * ca, normals[r].y, normals[r].x * sa})});
    }
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    for (uint32_t r = 0; r + 1 < rows; ++r) {
      // The winding faces outward only when the profile climbs on its outer side, as the sphere,
      // cylinder, cone and torus profiles do.
      uint32_t i0 = base + s * rows + r, i1 = i0 + rows;
      m.indices.insert(m.indices.end(), {i0, i0 + 1, i1 + 1, i0, i1 + 1, i1});
    }
  }
}

void Disc(MeshData& m, float y, float radius, float ny, int segments) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= segments; ++s) {
    float a = 2.f * kPi * float(s) / float(segments);
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    // The rim runs from +X towards +Z, and that order makes a triangle face -Y. A disc facing up
    // swaps its two rim vertices.
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, centre + s + 2, centre + s + 1});
    else
      m.indices.insert(m.indices.end(), {centre, centre + s + 1, centre + s + 2});
  }
}

void Sphere(MeshData& m, float radius, float yOffsetTop, float yOffsetBottom, const Detail& d) {
  std::vector<Vector2> profile, normals;
  // Upper hemisphere shifted up, lower one shifted down: a sphere when both offsets are 0, a capsule otherwise.
  for (int r = 0; r <= d.rings; ++r) {
    float phi = -kPi * 0.5f + kPi * float(r) / float(d.rings);
    Vector2 n{std::cos(phi), std::sin(phi)};
    float shift = phi < 0.f ? yOffsetBottom : yOffsetTop;
    // A capsule gets two rows at its equator with the same sideways normal, and the quads between
    // them form the straight wall. With 6 rings, row 3 gives y = -0.5 and then y = 0.5. Setting
    // `shift` here also keeps the second row from depending on how `phi` rounds around zero.
    if (r == d.rings / 2 && yOffsetTop != yOffsetBottom) {
      profile.push_back({n.x * radius, yOffsetBottom});
      normals.push_back(n);
      shift = yOffsetTop;
    }
    profile.push_back({n.x * radius, n.y * radius + shift});
    normals.push_back(n);
  }
  Revolve(m, profile, normals, d.segments);
}

void Torus(MeshData& m, const Detail& d) {
  const float major = 0.5f, minor = 0.15f;
  std::vector<Vector2> profile, normals;
  // The tube's first point is repeated at the end to close it. `major` reaches the tube's centre,
  // so the shape spans radii from 0.35 to 0.65.
  for (int r = 0; r <= d.tube; ++r) {
    float a = 2.f * kPi * float(r) / float(d.tube);
    Vector2 n{std::cos(a), std::sin(a)};
    profile.push_back({major + n.x * minor, n.y * minor});
    normals.push_back(n);
  }
  Revolve(m, profile, normals, d.segments);
}

}  // namespace

MeshData PrimitiveMesh::Build(PrimitiveType type, int detail) {
  MeshData m;
  // A detail outside the table falls back to the full shape.
  const Detail& d = kDetails[detail > 0 && detail < kDetailLevels ? detail : 0];
  switch (type) {
    case PrimitiveType::Cube:
    case PrimitiveType::Count: Cube(m); break;
    case PrimitiveType::Sphere: Sphere(m, 0.5f, 0.f, 0.f, d); break;
    // The offsets of 0.5 on top of the radius of 0.5 put the ends at y = 1 and y = -1.
    case PrimitiveType::Capsule: Sphere(m, 0.5f, 0.5f, -0.5f, d); break;
    case PrimitiveType::Cylinder:
      Revolve(m, {{0.5f, -1.f}, {0.5f, 1.f}}, {{1.f, 0.f}, {1.f, 0.f}}, d.segments);
      Disc(m, 1.f, 0.5f, 1.f, d.segments);
      Disc(m, -1.f, 0.5f, -1.f, d.segments);
      break;
    case PrimitiveType::Cone: {
      // Side normal: perpendicular to the slant (radius 0.5 over height 1).
      Vector2 n = Math::Normalized(Vector2{1.f, 0.5f});
      // The tip is one vertex per column, each with the normal of its own side, since a single
      // shared vertex could hold only one normal. One triangle of each segment's pair has no area
      // there.
      Revolve(m, {{0.5f, -0.5f}, {0.f, 0.5f}}, {n, n}, d.segments);
      Disc(m, -0.5f, 0.5f, -1.f, d.segments);
      break;
    }
    case PrimitiveType::Plane: AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0}); break;
    case PrimitiveType::Quad:
      AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
      break;
    case PrimitiveType::Torus: Torus(m, d); break;
  }
  if (!m.vertices.empty()) {
    // Starts from a real vertex, so the box is not stretched to take in a zero that belongs to no
    // vertex.
    m.boundsMin = m.boundsMax = m.vertices[0].position;
    for (const auto& v : m.vertices) {
      m.boundsMin = glm::min(m.boundsMin, v.position);
      m.boundsMax = glm::max(m.boundsMax, v.position);
    }
  }
  return m;
}

const char* PrimitiveMesh::Name(PrimitiveType type) {
  // Indexed by the enum's value, so the order has to match PrimitiveType. Other values, Count
  // included, give "Cube", the shape Build makes for Count.
  static const char* names[] = {"Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad", "Torus"};
  int i = static_cast<int>(type);
  return i >= 0 && i < int(PrimitiveType::Count) ? names[i] : "Cube";
}

}  // namespace fs
