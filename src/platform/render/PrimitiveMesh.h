#pragma once
// PrimitiveMesh: the procedural shapes every map and character is built from, as plain vertex
// data (position and normal per vertex, triangles by index) that a renderer uploads once.
// Sizes follow the colliders of the same name: a unit cube, a sphere of diameter 1, a capsule and a
// cylinder of height 2 and radius 0.5 along +Y, a cone of height 1 with its base at y = -0.5, a
// 10 x 10 plane facing +Y, a unit quad facing -Z (towards a camera looking along +Z), and a torus of
// radius 0.5 around +Y with a tube of radius 0.15. All are centred on the origin.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace fs {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Torus, Count };

struct MeshData {
  struct Vertex {
    Vector3 position;
    Vector3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  Vector3 boundsMin{0.f}, boundsMax{0.f};
};

namespace PrimitiveMesh {
// Levels of detail: 0 the full shape; 1 fewer facets, for shapes a few dozen pixels tall or less.
inline constexpr int kDetailLevels = 2;
// The vertex data of a shape (built once per call; a renderer keeps its own copy on the device).
MeshData Build(PrimitiveType type, int detail = 0);
const char* Name(PrimitiveType type);
}  // namespace PrimitiveMesh

}  // namespace fs
