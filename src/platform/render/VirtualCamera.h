#pragma once
// VirtualCamera: one way of filming the scene (follow, lock-on, cutscene, focus shot). The rendering
// camera's brain films through the active virtual camera of highest priority (the most recently
// activated one among equals) and blends when that changes.
// Each frame an active virtual camera places its own object: with a follow target, at the target's
// position plus the offset (world axes), pulled back along its own forward by the camera distance;
// with a look-at target, turned to face it. Without targets it stays where code or content put it
// (its object's rotation can be driven by an orbit script). Noise shakes the filmed pose (not the
// object): position along the camera's own axes and rotation in Euler degrees, scaled by the
// amplitude gain; the frequency gain speeds the noise's clock. Gains of 0 leave the camera still.
#include <cstdint>

#include "platform/render/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace fs {

class VirtualCamera final : public Component {
 public:
  // ---- designer fields
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  float cameraDistance = 5.f;
  Vector3 followOffset{0.f};
  float fieldOfView = 60.f;
  float blendInTime = -1.f;  // seconds to blend to this camera; negative: the brain's default
  float noiseAmplitudeGain = 0.f;
  float noiseFrequencyGain = 1.f;
  Vector3 noisePositionAmplitude{0.1f, 0.1f, 0.f};  // units at gain 1
  Vector3 noiseRotationAmplitude{1.f, 1.f, 0.5f};   // degrees at gain 1
  float noiseFrequency = 1.f;                       // noise cycles per second at gain 1
  int noiseSeed = 0;

  // ---- targets and lens (tweenable)
  void SetFollow(Transform* target) { follow = target; }
  void SetLookAt(Transform* target) { lookAt = target; }
  void SetFieldOfView(float degrees);  // kept within (0, 179]
  void SetCameraDistance(float d) { cameraDistance = d; }
  void SetNoiseGains(float amplitude, float frequency);
  void SetPriority(int p) { priority = p; }
  // Places the camera (its object) and turns it to face a point.
  void PlaceAt(const Vector3& position, const Quaternion& rotation);
  void LookAtPoint(const Vector3& point);
  // Counts as the most recently activated among cameras of its priority.
  void MoveToTopOfPrioritySubqueue();

  // ---- state (updated by the rig each frame while active)
  // The pose and lens this camera films with, noise included.
  const CameraState& state() const { return _state; }
  uint64_t activationOrder() const { return _activation; }
  bool isLive() const;  // filmed by a brain (alone or in a blend)
  void UpdateState(float deltaTime);

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState _state;
  uint64_t _activation = 0;
  float _noiseTime = 0.f;
};

}  // namespace fs
