#include "player/PlayerControllerTPS.h"

#include "platform/physics/CharacterMotor.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(PlayerControllerTPS) {
  type.Base<OVBehaviour>()
      .Field("baseMoveSpeed", &PlayerControllerTPS::baseMoveSpeed)
      .Field("jumpForce", &PlayerControllerTPS::jumpForce)
      .Field("gravity", &PlayerControllerTPS::gravity)
      .Field("sprintSpeed", &PlayerControllerTPS::sprintSpeed)
      .Field("triggerSprint", &PlayerControllerTPS::triggerSprint);
}

void PlayerControllerTPS::Awake() {
  OVBehaviour::Awake();
  _motor = gameObject().GetComponent<CharacterMotor>();
  if (!_motor) _motor = gameObject().AddComponent<CharacterMotor>();
  if (_motor) _motor->SetController(this);
  canMove = true;
}

void PlayerControllerTPS::Update() {}

CharacterMotor* PlayerControllerTPS::motor() const { return _motor.Get(); }

void PlayerControllerTPS::SetPosition(const Vector3& position) {
  if (CharacterMotor* m = _motor.Get())
    m->SetPosition(position);
  else
    transform().SetPosition(position);
}

void PlayerControllerTPS::SetRotation(const Quaternion& rotation) {
  if (CharacterMotor* m = _motor.Get())
    m->SetRotation(rotation);
  else
    transform().SetRotation(rotation);
}

void PlayerControllerTPS::LookAt(const Vector3&, float) {}
void PlayerControllerTPS::EnablePhysics(bool) {}
void PlayerControllerTPS::OnJumpInput() {}
void PlayerControllerTPS::StopSprint() {}
void PlayerControllerTPS::InitSpeedTalent() {}
void PlayerControllerTPS::InitJumpTalent() {}
void PlayerControllerTPS::UpdateRotation(Quaternion& rotation, float) { _currentRotation = rotation; }

void PlayerControllerTPS::UpdateVelocity(Vector3& velocity, float deltaTime) {
  CharacterMotor* m = _motor.Get();
  if (m && m->isStableOnGround())
    _yVelocity = 0;
  else
    _yVelocity -= gravity * deltaTime;
  velocity = {0.f, _yVelocity, 0.f};
  _currentVelocity = velocity;
}

void PlayerControllerTPS::AfterCharacterUpdate(float) {}
int PlayerControllerTPS::StrafeDirection(const Vector2&) { return 0; }

}  // namespace fs
