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

  // ---- limits
  static constexpr float kMinPitch = -40.f, kMaxPitch = 70.f;
  static constexpr float kDivePitch = 5.f;

  // ---- life cycle
  void Start() override;   // rest pitch, angles and distance from the camera as placed
  void Update() override;  // the orbit update

  // ---- aiming
  // Straight behind `direction` at the rest pitch, at once (current and target angles).
  void SetForward(const Vector3& direction);
  // Targets a view given by angles (degrees): the yaw the short way round from the current one.
  void TakeView(float yaw, float pitch);

 private:
  void Init();
  Ref<VirtualCamera> _vcam;
  bool _initialised = false;
};

}  // namespace fs
