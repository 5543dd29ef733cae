#include "player/PlayerControllerTPS.h"

#include "platform/physics/CharacterMotor.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(PlayerControllerTPS) { type.Base<OVBehaviour>(); }

namespace {
constexpr float kGravity = 30.f;  // units per second squared while falling
}

void PlayerControllerTPS::Awake() {
  OVBehaviour::Awake();
  _motor = gameObject().GetComponent<CharacterMotor>();
  if (!_motor) _motor = gameObject().AddComponent<CharacterMotor>();
  if (_motor) _motor->SetController(this);
}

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

void PlayerControllerTPS::UpdateRotation(Quaternion&, float) {}

void PlayerControllerTPS::UpdateVelocity(Vector3& velocity, float deltaTime) {
  CharacterMotor* m = _motor.Get();
  if (m && m->isStableOnGround())
    yVelocity = 0;
  else
    yVelocity -= kGravity * deltaTime;
  velocity = {0.f, yVelocity, 0.f};
}

}  // namespace fs
