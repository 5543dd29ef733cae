#pragma once
// CameraSwipeArea: the full-screen touch area behind the controls that collects camera swipes.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class SwipeArea;

class CameraSwipeArea : public OVBehaviour {
 public:
  // ---- state
  Vector2 input{0.f};  // swipe delta of this frame as a fraction of the screen width and height
  bool isInputHeld = false;
  float timeSinceLastInput = 0;  // game time of the last release

  // ---- life cycle
  void Awake() override;
  void Start() override;       // runs the release handling once
  void LateUpdate() override;  // clears `input` after the frame's updates
};

}  // namespace fs
