/*
 * Holds a world's registered cameras, virtual cameras and brains, and advances them in Step, which
 * the constructor hooks in after the late steps. Virtual cameras update their states first; the
 * brains then call Choose and write the chosen state out, so the other order would show last
 * frame's states. Entries are Refs that can go null, so each reader checks them.
 */
#include "platform/render/CameraRig.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveAndPrune(std::vector<Ref<T>>& list, T* item) {
  // Also sweeps out entries whose object is gone, so dead Refs do not pile up.
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

CameraRig::CameraRig(World& world) : _world(world) {
  world.AddSystem(Phase::AfterLateStep, 0, [this] { Step(); });
}

void CameraRig::AddCamera(Camera* c) { AddOnce(_cameras, c); }
void CameraRig::RemoveCamera(Camera* c) { RemoveAndPrune(_cameras, c); }
void CameraRig::AddVirtualCamera(VirtualCamera* v) { AddOnce(_virtual, v); }
void CameraRig::RemoveVirtualCamera(VirtualCamera* v) { RemoveAndPrune(_virtual, v); }
void CameraRig::AddBrain(CameraBrain* b) { AddOnce(_brains, b); }
void CameraRig::RemoveBrain(CameraBrain* b) { RemoveAndPrune(_brains, b); }

Camera* CameraRig::MainCamera() const {
  Camera* first = nullptr;
  for (auto& r : _cameras)
    if (Camera* c = r.Get(); c && c->isActiveAndEnabled()) {
      // The tag wins even for a camera drawing into a texture; only the fallback is limited to
      // screen cameras.
      if (c->CompareTag("MainCamera")) return c;
      if (!first && c->targetTexture.empty()) first = c;
    }
  return first;
}

VirtualCamera* CameraRig::Choose() const {
  VirtualCamera* best = nullptr;
  for (auto& r : _virtual) {
    VirtualCamera* v = r.Get();
    if (!v || !v->isActiveAndEnabled()) continue;
    // Of two cameras with priority 10 and activation orders 3 and 5, the second is chosen.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  return best;
}

bool CameraRig::IsLive(const VirtualCamera* v) const {
  return std::any_of(_brains.begin(), _brains.end(), [&](const Ref<CameraBrain>& b) { return b && b->IsLive(v); });
}

void CameraRig::Step() {
  const Clock& clock = _world.clock();
  // Snapshots: a step may enable or disable cameras. Their buffers are kept between frames; a
  // nested step takes fresh ones.
  std::vector<Ref<VirtualCamera>> cams;
  cams.swap(_virtualSnapshot);
  cams.assign(_virtual.begin(), _virtual.end());
  for (auto& r : cams)
    if (VirtualCamera* v = r.Get(); v && v->isActiveAndEnabled()) v->UpdateState(clock.deltaTime);
  std::vector<Ref<CameraBrain>> brains;
  brains.swap(_brainSnapshot);
  // Copied only after the virtual cameras have updated, so a brain enabled by one of those updates
  // still steps this frame.
  brains.assign(_brains.begin(), _brains.end());
  for (auto& r : brains)
    if (CameraBrain* b = r.Get(); b && b->isActiveAndEnabled())
      b->Step(b->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
  cams.clear();
  brains.clear();
  // Clearing keeps the capacity. A nested step may already have left a buffer in the member, so
  // the larger one is kept.
  if (cams.capacity() > _virtualSnapshot.capacity()) _virtualSnapshot.swap(cams);
  if (brains.capacity() > _brainSnapshot.capacity()) _brainSnapshot.swap(brains);
}

}  // namespace fs
