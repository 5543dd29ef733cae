/*
 * Turns the world's current state into a DrawList in one Build. The drawn matrices are worked out
 * first into _models, index for index with the scene's renderers; the views and the shadows both
 * read them, so that list must keep its order until Build ends. The output's vectors are refilled
 * in place to reuse their memory between frames.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/DrawnPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

void DrawListBuilder::Build(DrawList& out) {
  RenderScene& scene = _world.GetModule<RenderScene>();
  out.settings = scene.settings();
  out.time = _world.clock().time;
  const auto& renderers = scene.renderers();
  _models.resize(renderers.size());
  // A dead Ref still takes a slot, with an identity matrix, or later indices would slip.
  for (size_t i = 0; i < renderers.size(); ++i)
    _models[i] = renderers[i] ? DrawnMatrix(renderers[i]->transform()) : Matrix4(1.f);

  CameraRig& rig = _world.GetModule<CameraRig>();
  size_t targets = 0;
  for (const Ref<Camera>& ref : rig.cameras()) {
    const Camera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || c->targetTexture.empty()) continue;
    // Grows only when short, so earlier views keep their item buffers. With three targets last
    // frame and two now, the first two are refilled and the resize below drops the third.
    if (out.targets.size() <= targets) out.targets.emplace_back();
    FillView(*c, out.targets[targets++]);
  }
  out.targets.resize(targets);
  const Camera* main = rig.MainCamera();
  out.hasMain = main != nullptr;
  // With no main camera, out.main keeps its earlier contents, so hasMain has to be tested before
  // reading it.
  if (main) FillView(*main, out.main);

  FindShadows(out.shadows);
  out.particles.clear();
  for (const Ref<ParticleSystem>& ref : scene.particles()) {
    const ParticleSystem* ps = ref.Get();
    if (!ps) continue;
    int layer = ps->gameObject().layer();
    for (const Particle& p : ps->particles())
      out.particles.push_back({p.position, ps->SizeOf(p), ps->ColorOf(p), layer});
  }
}

void DrawListBuilder::FillView(const Camera& camera, ViewDraw& view) {
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.eye = camera.position();
  view.cullingMask = camera.cullingMask;
  view.background = camera.backgroundColor;
  view.targetTexture = camera.targetTexture;
  Vector2 size = camera.pixelSize();
  view.targetWidth = int(size.x);
  view.targetHeight = int(size.y);
  _world.GetModule<RenderScene>().Collect(camera, _models, view.items);
}

void DrawListBuilder::FindShadows(std::vector<ShadowDraw>& out) {
  out.clear();
  const auto& renderers = _world.GetModule<RenderScene>().renderers();
  PhysicsWorld* physics = nullptr;
  for (size_t i = 0; i < renderers.size(); ++i) {
    MeshRenderer* r = renderers[i].Get();
    if (!r || !r->castShadow) continue;
    // Fetched at the first caster, so a scene without casters does not ask for physics here.
    if (!physics) physics = &_world.GetModule<PhysicsWorld>();
    const Matrix4& model = _models[i];
    Vector3 centre{model[3]};
    // The first surface below (the ray's nearest hit) that is not part of the caster's own tree.
    QueryFilter filter;
    filter.ignoreHierarchy = &r->transform().root()->gameObject();
    RaycastHit hit;
    // A caster with no surface within kShadowReach gets no disc at all.
    if (!physics->RaycastAsSimulated(centre, Vec3::down, hit, kShadowReach, filter)) continue;
    // Columns 0 and 2 are the drawn X and Z axes, and their lengths are the scales. A shape scaled
    // 2 by 1 gets a radius of 1.2; height is left out because the disc lies flat.
    float radius = 0.6f * std::max(Math::Magnitude(Vector3{model[0]}), Math::Magnitude(Vector3{model[2]}));
    out.push_back({{centre.x, hit.point.y, centre.z}, radius, r->gameObject().layer()});
  }
}

}  // namespace fs
