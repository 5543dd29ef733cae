/*
 * Keeps the registered renderers, particle systems and settings, and turns the renderers into one
 * camera's draw list. The lists hold Refs that can become null, so adding and removing also sweep
 * out dead entries, and readers test each Ref before use. Collect pairs renderers with `models` by
 * index, so the renderer list must not change between working out the matrices and collecting. It
 * filters by layer, mesh and view volume, then puts opaque items ahead of transparent ones.
 */
#include "platform/render/RenderScene.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

namespace {
template <class T>
void AddRef(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  // Adding an item twice leaves it at its old place. New items go to the end, which settings()
  // relies on to find the latest.
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
}
// One static instance, so the pointer stored in a DrawItem stays valid after Collect returns.
const Material& WhiteMaterial() {
  static const Material white;
  return white;
}
}  // namespace

void RenderScene::Add(MeshRenderer* renderer) { AddRef(_renderers, renderer); }
void RenderScene::Remove(MeshRenderer* renderer) { RemoveRef(_renderers, renderer); }
void RenderScene::AddParticles(ParticleSystem* system) { AddRef(_particles, system); }
void RenderScene::RemoveParticles(ParticleSystem* system) { RemoveRef(_particles, system); }
void RenderScene::AddSettings(RenderSettings* settings) { AddRef(_settings, settings); }
void RenderScene::RemoveSettings(RenderSettings* settings) { RemoveRef(_settings, settings); }

RenderSettings* RenderScene::settings() const {
  // Searching from the back means that removing the newest settings brings the ones before them
  // back into force.
  for (auto it = _settings.rbegin(); it != _settings.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

void RenderScene::Collect(const Camera& camera, std::span<const Matrix4> models, std::vector<DrawItem>& out) const {
  out.clear();
  Vector3 eye = camera.position(), forward = camera.forward();
  // The six planes of the view volume from the clip matrix's rows (inside: dot(plane, p) >= 0).
  Matrix4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Vector4 planes[6];
  for (int i = 0; i < 3; ++i) {
    // The matrix is indexed by column first, so a row takes one element from each column. `w +
    // row` keeps points with -w <= x and `w - row` those with x <= w, and likewise for y and z.
    Vector4 row{clip[0][i], clip[1][i], clip[2][i], clip[3][i]};
    Vector4 w{clip[0][3], clip[1][3], clip[2][3], clip[3][3]};
    planes[i * 2] = w + row;
    planes[i * 2 + 1] = w - row;
  }
  for (Vector4& p : planes) {
    // With a normal of unit length the plane test gives a distance in world units, which can be
    // compared with `reach`.
    float n = Math::Magnitude(Vector3{p});
    if (n > 0.f) p /= n;
  }
  // Pixels per world unit at one unit of depth (the shape's size in pixels is this x size / depth).
  float focal = camera.pixelSize().y * 0.5f * camera.projectionMatrix()[1][1];
  constexpr float kDetailPixels = 40.f;
  // The number of opaque items so far, which is also the index in `out` where the transparent ones
  // begin.
  size_t opaque = 0;
  for (size_t index = 0; index < _renderers.size() && index < models.size(); ++index) {
    MeshRenderer* r = _renderers[index].Get();
    if (!r || !(camera.cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
    DrawItem item;
    item.model = models[index];
    item.mesh = r->mesh;
    if (!r->meshFile.empty()) {
      item.file = r->FileMesh();
      if (!item.file) continue;
    }
    // Points into the renderer's own list, so the item is good only until those materials change.
    item.material = r->firstMaterial() ? r->firstMaterial() : &WhiteMaterial();
    Vector3 centre{item.model[3]};
    item.depth = Math::Dot(centre - eye, forward);
    // A sphere around the shape (the largest axis of the model bounds its reach) outside any plane
    // of the view volume is not drawn.
    float reach = 1.5f * std::max({Math::Magnitude(Vector3{item.model[0]}), Math::Magnitude(Vector3{item.model[1]}),
                                   Math::Magnitude(Vector3{item.model[2]})});
    // The factor 1.5 covers the primitives other than the plane; the farthest point is the
    // cylinder's rim at sqrt(0.25 + 1) = 1.12. For a file mesh it is divided out again in favour
    // of the distance to the farthest corner its bounds allow.
    if (item.file) {
      reach *= Math::Magnitude(glm::max(glm::abs(item.file->boundsMin), glm::abs(item.file->boundsMax))) / 1.5f;
    } else if (item.mesh == PrimitiveType::Plane) {
      // 1.5 x 7.5 = 11.25, more than the 7.07 from the centre to a corner.
      reach *= 7.5f;  // a plane spans 10 units
    }
    bool outside = false;
    for (const Vector4& p : planes) outside = outside || Math::Dot(Vector3{p}, centre) + p.w < -reach;
    if (outside) continue;
    bool round = !item.file && item.mesh != PrimitiveType::Cube && item.mesh != PrimitiveType::Plane &&
                 item.mesh != PrimitiveType::Quad;
    // `reach / 1.5` is the largest axis scale. With a focal of 1000 and a scale of 1, shapes
    // deeper than 25 units get the coarse level. The near distance stands in for the depth of
    // centres closer than that or behind the camera.
    if (round && reach / 1.5f * focal < kDetailPixels * std::max(item.depth, camera.nearClipPlane)) item.detail = 1;
    if (item.material->transparent) {
      out.push_back(item);
    } else {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(opaque), item);
      ++opaque;
    }
  }
  // Blending needs the far items drawn first. The opaque part is left out and keeps its
  // registration order.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(opaque), out.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace fs
