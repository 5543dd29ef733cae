#pragma once
// ICharacterController: what a character motor asks of the game once per physics step, in this
// order: BeforeCharacterUpdate, UpdateRotation, UpdateVelocity, (the move and the ground probe),
// PostGroundingUpdate, AfterCharacterUpdate. Rotation and velocity are handed in with the motor's
// current values and the controller writes the wanted ones back.
#include "platform/math/Math.h"

namespace fs {

class Collider;

class ICharacterController {
 public:
  virtual ~ICharacterController() = default;

  // ---- per physics step, in this order
  virtual void BeforeCharacterUpdate(float /*dt*/) {}
  virtual void UpdateRotation(Quaternion& rotation, float dt) = 0;
  virtual void UpdateVelocity(Vector3& velocity, float dt) = 0;
  virtual void PostGroundingUpdate(float /*dt*/) {}
  virtual void AfterCharacterUpdate(float /*dt*/) {}

  // ---- collisions (every collider counts unless this says otherwise)
  // Asked during the move for what the motor ran into; a collider turned down is passed through for
  // the rest of that step. Answer only: do not change the scene here.
  virtual bool IsColliderValidForCollisions(const Collider& /*collider*/) { return true; }
  // The ground probe's find and the obstacles met while moving, told after the move, just before
  // PostGroundingUpdate (the scene may be changed from here).
  virtual void OnGroundHit(const Collider& /*collider*/, const Vector3& /*normal*/, const Vector3& /*point*/) {}
  virtual void OnMovementHit(const Collider& /*collider*/, const Vector3& /*normal*/, const Vector3& /*point*/) {}
};

}  // namespace fs
