#pragma once
// PlayerControllerTPS: the player's motor controller. Places the player at once (no interpolation)
// and says whether the player may move.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/physics/ICharacterController.h"

namespace fs {

class CharacterMotor;

class PlayerControllerTPS : public OVBehaviour, public ICharacterController {
 public:
  // ---- state
  bool canMove = false;
  float yVelocity = 0;

  // ---- life cycle
  void Awake() override;

  // ---- placement
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  CharacterMotor* motor() const;

  // ---- motor controller
  void UpdateRotation(Quaternion& rotation, float deltaTime) override;
  void UpdateVelocity(Vector3& velocity, float deltaTime) override;

 private:
  Ref<CharacterMotor> _motor;
};

}  // namespace fs
