#pragma once
// CameraRig: the world's camera module. It knows the cameras, virtual cameras and brains, and after
// the components' late steps updates every active virtual camera and then every brain, so the
// camera rig moves last in the frame.
#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

namespace fs {

class World;
class Camera;
class VirtualCamera;
class CameraBrain;

class CameraRig {
 public:
  explicit CameraRig(World& world);
  CameraRig(const CameraRig&) = delete;
  CameraRig& operator=(const CameraRig&) = delete;

  // ---- registration (the components do it themselves)
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddVirtualCamera(VirtualCamera* v);
  void RemoveVirtualCamera(VirtualCamera* v);
  void AddBrain(CameraBrain* b);
  void RemoveBrain(CameraBrain* b);
  uint64_t NextActivation() { return ++_activations; }

  // ---- queries
  // The enabled camera tagged "MainCamera", else the first enabled one that draws to the screen.
  Camera* MainCamera() const;
  const std::vector<Ref<Camera>>& cameras() const { return _cameras; }
  // The active virtual camera a brain films through: highest priority, then latest activation.
  VirtualCamera* Choose() const;
  bool IsLive(const VirtualCamera* v) const;

  // ---- the frame step (after the late steps; tests may call it)
  void Step();

 private:
  World& _world;
  std::vector<Ref<Camera>> _cameras;
  std::vector<Ref<VirtualCamera>> _virtual;
  std::vector<Ref<CameraBrain>> _brains;
  std::vector<Ref<VirtualCamera>> _virtualSnapshot;  // Step's copies, kept to spare allocations
  std::vector<Ref<CameraBrain>> _brainSnapshot;
  uint64_t _activations = 0;
};

}  // namespace fs
