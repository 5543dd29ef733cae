#pragma once
// RenderScene: the world's list of what is drawn (mesh renderers, particle systems, the current
// render settings), and the device-neutral part of drawing a frame: which shapes a camera sees,
// with which matrix and material, opaque ones first, transparent ones after (far to near).
// DrawListBuilder turns it into a frame's DrawList; the headless build keeps it up to date and draws nothing.
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Ref.h"

namespace fs {

class World;
class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

struct DrawItem {
  Matrix4 model{1.f};
  PrimitiveType mesh = PrimitiveType::Cube;
  const MeshData* file = nullptr;  // a static mesh from a file (instead of `mesh`)
  int detail = 0;                  // level of detail of a primitive (PrimitiveMesh::Build)
  const Material* material = nullptr;
  float depth = 0.f;  // distance along the camera's forward (sorting transparent items)
};

class RenderScene {
 public:
  explicit RenderScene(World&) {}
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  // ---- registration (components do it themselves when enabled and disabled)
  void Add(MeshRenderer* renderer);
  void Remove(MeshRenderer* renderer);
  void AddParticles(ParticleSystem* system);
  void RemoveParticles(ParticleSystem* system);
  void AddSettings(RenderSettings* settings);
  void RemoveSettings(RenderSettings* settings);

  // ---- reading
  // The settings in force (the last enabled), or null for the defaults.
  RenderSettings* settings() const;
  const std::vector<Ref<MeshRenderer>>& renderers() const { return _renderers; }
  const std::vector<Ref<ParticleSystem>>& particles() const { return _particles; }
  // The shapes `camera` draws this frame (its culling mask; shapes outside its view volume dropped), opaque
  // first in registration order, then transparent far to near. Round shapes less than about 40
  // pixels tall get the coarser level of detail. `models` holds the drawn matrix of each of
  // `renderers()`, in that order (DrawListBuilder works them out once a frame). Reuses `out`.
  void Collect(const Camera& camera, std::span<const Matrix4> models, std::vector<DrawItem>& out) const;

 private:
  std::vector<Ref<MeshRenderer>> _renderers;
  std::vector<Ref<ParticleSystem>> _particles;
  std::vector<Ref<RenderSettings>> _settings;
};

}  // namespace fs
