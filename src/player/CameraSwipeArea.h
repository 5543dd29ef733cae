#pragma once
// CameraSwipeArea: the full-screen touch area behind the controls that collects camera swipes. It
// listens to the SwipeArea widget on its object (fingers, the mouse and the pad's right stick).
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class SwipeArea;
struct PointerEvent;

class CameraSwipeArea : public OVBehaviour {
 public:
  // ---- state
  Vector2 input{0.f};  // swipe delta of this frame as a fraction of the screen width and height
  bool isInputHeld = false;
  float timeSinceLastInput = 0;  // game time of the last release

  // ---- life cycle
  void Awake() override;       // listens to the swipe area on this object
  void Start() override;       // runs the release handling once
  void LateUpdate() override;  // clears `input` after the frame's updates

  // ---- swipe (the widget's events)
  void OnPress(const PointerEvent& e);
  void OnDrag(const PointerEvent& e);
  void OnRelease(const PointerEvent& e);

 private:
  Ref<SwipeArea> _area;
};

}  // namespace fs
