#pragma once
// CameraBrain: sits on the rendering camera and films through the virtual cameras. Each frame (after
// every late step) it picks the live one (highest priority among the active, then the most recently
// activated), and when that changes it blends from what the camera showed to the new one over the
// new camera's blend time (or its default) with its ease, then writes the pose to its object and
// the lens to its Camera. Interrupting a blend starts the next one from the pose on screen. During
// a blend the camera's object shows the blended pose, so its forward is what the player sees.
#include "platform/render/CameraState.h"
#include "platform/scene/Component.h"

namespace fs {

class VirtualCamera;

class CameraBrain final : public Component {
 public:
  // ---- designer fields
  float defaultBlendTime = 2.f;
  BlendEase blendEase = BlendEase::EaseInOut;
  bool ignoreTimeScale = false;  // blends count real time

  // ---- state
  VirtualCamera* activeCamera() const { return _live.Get(); }
  bool isBlending() const { return _blending; }
  float blendProgress() const;  // 0..1 (1 when not blending)
  const CameraState& output() const { return _output; }
  bool IsLive(const VirtualCamera* cam) const;

  // ---- the rig calls this after the late steps
  void Step(float deltaTime);

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> _live;
  Ref<VirtualCamera> _from;  // empty when blending from a frozen pose
  CameraState _fromState, _output;
  bool _hasOutput = false;
  bool _blending = false;
  float _elapsed = 0.f, _duration = 0.f;
};

}  // namespace fs
