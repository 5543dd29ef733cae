#pragma once
// DrawListBuilder: the scene side of drawing a frame. Once per frame it works out where every mesh
// renderer is drawn (the interpolated pose of the physics body or character motor at or above it,
// times the local chain below: motion between fixed steps stays smooth), what each camera sees, the
// ground point under every shape that casts a blob shadow (one ray down per caster and frame,
// ignoring the caster's own object tree), the particles, the game time and the settings in force,
// and writes them into a DrawList for the renderer backend. One per world:
// World::GetModule<DrawListBuilder>().
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"

namespace fs {

class World;
class Camera;
class Transform;

class DrawListBuilder {
 public:
  explicit DrawListBuilder(World& world) : _world(world) {}
  DrawListBuilder(const DrawListBuilder&) = delete;
  DrawListBuilder& operator=(const DrawListBuilder&) = delete;

  // Fills `out` for the world's current state (reusing its buffers).
  void Build(DrawList& out);

  static constexpr float kShadowReach = 50.f;  // how far below a caster its ground is looked for

 private:
  void FillView(const Camera& camera, ViewDraw& view);
  void FindShadows(std::vector<ShadowDraw>& out);

  World& _world;
  std::vector<Matrix4> _models;  // drawn matrices of the scene's renderers, in its order
};

}  // namespace fs
