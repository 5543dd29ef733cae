#pragma once
// PlayerControllerTPS: turns the joystick into the player's velocity and facing, camera-relative,
// with gravity, the speed talent and sprinting, the dive boost and injected dash velocity, and writes
// the walking blend of the animator. The character motor moves the capsule and asks this controller
// once per physics step for the rotation and velocity it wants.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/physics/ICharacterController.h"

namespace fs {

class Animator;
class BattleManager;
class CharacterMotor;
class JumpManager;
class Transform;
class Tween;

class PlayerControllerTPS : public OVBehaviour, public ICharacterController {
 public:
  // ---- designer fields
  float baseMoveSpeed = 10;
  float jumpForce = 20;
  float gravity = 70;
  float sprintSpeed = 0;
  float triggerSprint = 0;

  // ---- state
  Vector2 moveAnimatorParam{0.f};
  Vector2 moveInput{0.f};
  bool canMove = false;
  bool canDive = true;
  float diveBoostEndTime = -1;
  Ref<Tween> diveCameraTween;
  bool canSprint = false;
  float timerSprint = 0;
  bool cantStick = false;
  float _yVelocity = 0;            // vertical speed; jumps and resets write it
  Vector3 _internalVelocity{0.f};  // added to every step (dashes)

  // ---- life cycle
  void Awake() override;   // finds the motor (and becomes its controller) and the jumps; talents
  void Start() override;   // talents again when the progress store was not there at creation
  void Update() override;  // stick, sprint, walking blend, end of the dive boost

  // ---- placement
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);  // also re-aims the orbit camera behind the player
  void LookAt(const Vector3& target, float speed);
  void EnablePhysics(bool enable);
  CharacterMotor* motor() const;
  Animator* animator();  // the body's animator (the first one below this object), or null

  // ---- input
  void OnJumpInput();
  void StopSprint();

  // ---- talents
  void InitSpeedTalent();
  void InitJumpTalent();

  // ---- motor controller
  void UpdateRotation(Quaternion& rotation, float deltaTime) override;
  void UpdateVelocity(Vector3& velocity, float deltaTime) override;
  void AfterCharacterUpdate(float deltaTime) override;

  // "StrafeDirection" for a stick direction: 2 right, 4 left, 0 none.
  static int StrafeDirection(const Vector2& input);

 private:
  BattleManager* battleManager();
  Vector3 CameraForward() const;  // horizontal; world forward without a rendering camera

  Ref<CharacterMotor> _motor;
  Ref<JumpManager> _jumpManager;
  Ref<BattleManager> _battleManager;
  Ref<Animator> _animator;
  Quaternion _currentRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 _currentVelocity{0.f};
  bool _talentsApplied = false;  // the progress store was there when they were applied
  bool _faced = false;           // the last rotation step faced a locked target
  // Parameter ids of the walking blend, for the animator they were resolved on.
  Handle _paramsFor;
  int _speedX = -1, _speedY = -1;
};

}  // namespace fs
