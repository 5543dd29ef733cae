#pragma once
// Rigidbody: moves the colliders on its object and below it (down to the next rigid body) under the
// simulation. Dynamic bodies are moved by gravity, forces and contacts and write their pose back to
// the transform after every step; kinematic bodies follow their transform and push dynamic ones.
// Settings may change at any time, also while simulating. The centre of mass is the object's origin.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

struct BodyEntry;

enum class ForceMode {
  Force,           // a force (mass x distance / s^2), applied over the next step
  Acceleration,    // an acceleration, applied over the next step whatever the mass
  Impulse,         // an impulse (mass x distance / s), applied at once
  VelocityChange,  // a velocity change, applied at once whatever the mass
};

// Axes of the world a body may not move along or turn about (bits; combine with |).
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody final : public Component {
 public:
  // ---- settings
  float mass() const { return _mass; }
  void SetMass(float mass);  // above 0, else refused with a warning
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return _isKinematic; }
  // Kinematic: follows its transform. Switching to dynamic starts from rest.
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);  // also stops motion along the frozen axes
  // Share of the velocity lost per second (0 none, 1 all), linear and angular.
  float linearDamping() const { return _linearDamping; }
  void SetLinearDamping(float damping);  // clamped to [0, 1]
  float angularDamping() const { return _angularDamping; }
  void SetAngularDamping(float damping);  // clamped to [0, 1]
  RigidbodyInterpolation interpolation() const { return _interpolation; }
  void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }

  // ---- motion
  // Linear velocity (units/s); a kinematic body reports the velocity of its last move.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);         // ignored by kinematic bodies; frozen axes stay still
  Vector3 angularVelocity() const;            // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);  // ignored by kinematic bodies
  // Ignored by kinematic bodies and while not simulated (inactive object or disabled body).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pose of the simulation (equal to the transform's after each step).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body at the next step: a kinematic body sweeps there and pushes what is in the way,
  // a dynamic one is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  bool simulated() const { return _entry != nullptr; }

  // ---- presentation
  // Pose between the last two steps at the current frame's point in time (the transform's pose when
  // interpolation is off): what the renderer draws.
  Vector3 InterpolatedPosition() const;
  Quaternion InterpolatedRotation() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BulletScene;
  friend class ContactTracker;
  BodyEntry* _entry = nullptr;
  float _mass = 1.f;
  float _linearDamping = 0.f;
  float _angularDamping = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = kConstraintsNone;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  Vector3 _velocity{0.f};  // kept while not simulated, applied when it joins
  Vector3 _angularVelocity{0.f};
};

}  // namespace fs
