#pragma once
// PlayerCameraController: the follow camera's orbit: swipes and joystick drift turn it, the pitch
// springs back after a swipe, and the dive pulls it back and widens it.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class VirtualCamera;

class PlayerCameraController : public OVBehaviour {
 public:
  // ---- designer fields
  float rotSpeed = 20;
  Vector2 inputFactor{180.f, 90.f};  // degrees per full-screen swipe, per axis
  float resetTime = 1;

  // ---- state
  Vector3 _eulerAngles{0.f};  // pitch, yaw, roll in degrees
  Vector2 _targetAngle{0.f};  // target yaw (x), pitch (y)
  float _defaultOffsetY = 0;
  float _baseDistance = 0;

  // ---- life cycle
  void Start() override;
  void Update() override;  // the orbit update

  // ---- aiming
  void SetForward(const Vector3& direction);

 private:
  Ref<VirtualCamera> _vcam;
};

}  // namespace fs
