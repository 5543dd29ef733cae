#include "player/PlayerCameraController.h"

#include "platform/render/VirtualCamera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "player/CamTPS.h"
#include "player/CameraSwipeArea.h"
#include "player/JoystickManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(PlayerCameraController) {
  type.Base<OVBehaviour>()
      .Field("rotSpeed", &PlayerCameraController::rotSpeed)
      .Field("inputFactor", &PlayerCameraController::inputFactor)
      .Field("resetTime", &PlayerCameraController::resetTime);
}

namespace {

// Euler pitch read back in [0, 360) means "up" above 180: the clamp works on signed degrees.
float Signed(float degrees) { return Math::DeltaAngle(0.f, degrees); }

}  // namespace

void PlayerCameraController::Init() {
  if (_initialised) return;
  _initialised = true;
  Vector3 e = transform().eulerAngles();
  _eulerAngles = {Signed(e.x), e.y, Signed(e.z)};
  _targetAngle = {_eulerAngles.y, _eulerAngles.x};
  _defaultOffsetY = _eulerAngles.x;
  _vcam = gameObject().GetComponent<VirtualCamera>();
  if (VirtualCamera* v = _vcam.Get())
    _baseDistance = v->cameraDistance;
  else
    Log::Warning("PlayerCameraController on '" + gameObject().name() + "': no virtual camera to drive");
}

void PlayerCameraController::Start() { Init(); }

void PlayerCameraController::Update() {
  Init();
  float dt = Time::deltaTime();
  float now = Time::time();
  PlayerTPS* p = player<PlayerTPS>();
  PlayerControllerTPS* motor = p ? p->controller.Get() : nullptr;
  JoystickManagerTPS* sticks = JoystickManagerTPS::Instance.Get();
  CameraSwipeArea* swipe = sticks ? sticks->cameraSwipeArea.Get() : nullptr;
  bool diving = motor && now < motor->diveBoostEndTime;

  // 1-2. The stick drifts the yaw; a swipe turns both axes.
  if (motor) _targetAngle.x += dt * (motor->moveInput.x * rotSpeed * 0.3f);
  if (swipe) {
    _targetAngle.x += swipe->input.x * inputFactor.x;
    _targetAngle.y += swipe->input.y * inputFactor.y;
  }
  // 3. The pitch springs back once the finger has been off for resetTime; the yaw never does.
  bool held = swipe && swipe->isInputHeld;
  float released = swipe ? swipe->timeSinceLastInput : 0.f;
  if (!held && now - released > resetTime) _targetAngle.y = _defaultOffsetY;
  // 4-5. Limits; the dive looks ahead, nearly level.
  _targetAngle.y = Math::Clamp(_targetAngle.y, kMinPitch, kMaxPitch);
  if (diving) _targetAngle.y = kDivePitch;

  // 6. Smoothing.
  float k = Math::Clamp(8.f * dt, 0.f, 1.f);
  _eulerAngles.x = Math::LerpUnclamped(_eulerAngles.x, _targetAngle.y, k);
  _eulerAngles.y = Math::LerpUnclamped(_eulerAngles.y, _targetAngle.x, k);
  _eulerAngles.z = Math::LerpUnclamped(_eulerAngles.z, 0.f, k);
  transform().SetRotation(Math::Euler(_eulerAngles));

  // 7-8. The dive pulls back and widens the view.
  VirtualCamera* v = _vcam.Get();
  if (!v) return;
  v->SetCameraDistance(_baseDistance * (diving ? 1.25f : 1.f));
  CamTPS* rig = cam<CamTPS>();
  float fovBase = rig ? rig->_fovBase : v->fieldOfView;
  float fovTarget = fovBase + (diving ? 10.f : 0.f);
  v->SetFieldOfView(Math::LerpUnclamped(v->fieldOfView, fovTarget, Math::Clamp(4.f * dt, 0.f, 1.f)));
}

void PlayerCameraController::SetForward(const Vector3& direction) {
  Init();
  Vector3 e = Math::EulerAngles(Math::LookRotation(direction));
  float yaw = Math::NormalizeAngle(e.y);
  _eulerAngles = {_defaultOffsetY, yaw, Signed(e.z)};
  _targetAngle = {yaw, _defaultOffsetY};
  // At once, so the very next frame films from behind the new facing.
  transform().SetRotation(Math::Euler(_eulerAngles));
}

void PlayerCameraController::TakeView(float yaw, float pitch) {
  Init();
  _targetAngle.x = _eulerAngles.y + Math::DeltaAngle(_eulerAngles.y, yaw);
  _targetAngle.y = Signed(pitch);
}

}  // namespace fs
