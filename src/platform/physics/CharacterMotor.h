#pragma once
// CharacterMotor: our kinematic character mover. Once per physics step (run by the motor system) it
// asks its controller for a rotation and a velocity, moves an upright capsule by collide and slide on
// convex sweeps (a skin width away from everything, a few iterations, creases handled), climbs steps,
// probes the ground below (stable when no steeper than the slope limit, followed down slopes and
// steps by snapping) and writes the pose to the transform. Triggers see its capsule; it honours the
// layer matrix and pair ignores; it ignores trigger volumes and the colliders it moves itself.
// Dynamic bodies block it like walls: it stops a skin away and does not push them (a body that moves
// into the capsule is pushed out by the simulation; the motor itself gets out of static and
// kinematic colliders that overlap it).
//
// The capsule is the first CapsuleCollider on the object (one is added when there is none); its
// radius, height and centre are read at every step, its direction is taken as up. A rigid body on the
// same object should be kinematic while the motor runs (a move may switch it to dynamic after
// disabling the motor). Moving the transform from outside places the motor there without
// interpolation, like SetPosition.
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

class CapsuleCollider;
class Collider;
class ICharacterController;
struct MotorState;

class CharacterMotor final : public Component {
 public:
  CharacterMotor();
  ~CharacterMotor() override;

  // ---- settings (read at every step)
  float skinWidth = 0.02f;           // gap kept between the capsule and what it touches
  int maxMoveIterations = 5;         // collide-and-slide passes per step
  float maxStableSlopeAngle = 50.f;  // degrees from up; steeper ground is not stable and blocks like a wall
  float maxStepHeight = 0.35f;       // highest step climbed on stable ground; 0 turns stepping off
  float groundSnapDistance = 0.5f;   // how far below the capsule stable ground is followed
  bool interpolate = true;           // InterpolatedPosition/Rotation blend the last two steps

  // ---- controller
  // The callbacks' receiver (usually a component of the same object); null: the motor keeps its
  // velocity and rotation. A controller that is a component is dropped once it is destroyed.
  void SetController(ICharacterController* controller);
  ICharacterController* controller() const;

  // ---- placement (at once, without interpolation; grounding is kept)
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  const Vector3& position() const { return _position; }
  const Quaternion& rotation() const { return _rotation; }

  // ---- motion
  // Velocity after the last move's sliding; handed to UpdateVelocity at the next step.
  const Vector3& velocity() const { return _velocity; }
  void SetVelocity(const Vector3& v) { _velocity = v; }

  // ---- ground (from the last ground probe)
  bool isStableOnGround() const { return _stableOnGround; }
  bool foundAnyGround() const { return _foundAnyGround; }
  const Vector3& groundNormal() const { return _groundNormal; }  // up when nothing was found
  Collider* groundCollider() const;                              // null when nothing was found
  // Keeps the motor off the ground for `seconds` of steps: the probe neither snaps nor reports
  // ground, and the stable flag clears at once (a jump's new vertical speed survives).
  void ForceUnground(float seconds = 0.1f);
  bool mustUnground() const { return _ungroundTime > 0.f; }

  // ---- the capsule
  CapsuleCollider* capsule() const;  // null when it was destroyed

  // ---- presentation
  // Pose between the last two steps at the current frame's point in time.
  Vector3 InterpolatedPosition() const;
  Quaternion InterpolatedRotation() const;

  // ---- simulation
  // One step of `dt` seconds (the motor system calls this; tests and benchmarks may).
  void Simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place(const Vector3& position, const Quaternion& rotation);
  void AdoptExternalMove();
  float InterpolationAlpha() const;

  friend class BulletScene;
  void Write(bool teleport);

  std::unique_ptr<MotorState> _state;  // the simulation's side (sweep shapes, references)
  bool _active = false;                // between OnEnable and OnDisable: moves the colliders below it
  Vector3 _position{0.f};
  Quaternion _rotation{1.f, 0.f, 0.f, 0.f};
  Vector3 _previousPosition{0.f};
  Quaternion _previousRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 _velocity{0.f};
  Vector3 _groundNormal{0.f, 1.f, 0.f};
  bool _stableOnGround = false;
  bool _foundAnyGround = false;
  float _ungroundTime = 0.f;
};

}  // namespace fs
