/*
 * Keeps the settings of a body and passes them, along with velocities and forces, to its Bullet
 * body. The link is _entry, which is null while the body is not simulated; OnEnable and OnDisable
 * ask the scene to add and remove the body. Without an entry, setters only store their values and
 * forces are dropped. With one, setters also update the Bullet body, and velocity and pose are
 * read from it instead of from the component or transform.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

// Guards what goes to the solver, where a single NaN can spread into the pose and on to touching
// bodies.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---- settings

void Rigidbody::SetMass(float mass) {
  // The isfinite test is needed for NaN, which compares false with everything and would pass the
  // second test.
  if (!std::isfinite(mass) || mass <= 0.f) {
    Log::Warning("'" + name() + "': mass " + Format::Number(mass) + " refused; it must be above 0");
    return;
  }
  _mass = mass;
  if (_entry) world().GetModule<PhysicsWorld>().scene().ApplyBodySettings(*_entry);
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (_entry) world().GetModule<PhysicsWorld>().scene().ApplyBodySettings(*_entry);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // An unchanged value must not go on to RebuildBody, so setting the same mode again leaves the
  // body and its motion alone.
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  // Drops the stored motion. SetVelocity and SetAngularVelocity change nothing while the body is
  // kinematic, so no new motion is stored through them until it is dynamic again.
  if (kinematic) _velocity = _angularVelocity = Vec3::zero;
  if (_entry) world().GetModule<PhysicsWorld>().scene().RebuildBody(*_entry);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  if (_entry) world().GetModule<PhysicsWorld>().scene().ApplyBodySettings(*_entry);
}

void Rigidbody::SetLinearDamping(float damping) {
  // Tested before clamping because std::clamp lets NaN through. So 1.5 becomes 1 and -0.2 becomes
  // 0, but infinity becomes 0, not 1.
  _linearDamping = std::isfinite(damping) ? std::clamp(damping, 0.f, 1.f) : 0.f;
  if (_entry) world().GetModule<PhysicsWorld>().scene().ApplyBodySettings(*_entry);
}

void Rigidbody::SetAngularDamping(float damping) {
  _angularDamping = std::isfinite(damping) ? std::clamp(damping, 0.f, 1.f) : 0.f;
  if (_entry) world().GetModule<PhysicsWorld>().scene().ApplyBodySettings(*_entry);
}

// ---- motion

Vector3 Rigidbody::velocity() const { return _entry ? FromBt(_entry->object->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Log::Warning("'" + name() + "': velocity is not a finite number; ignored");
    return;
  }
  if (_isKinematic) return;
  if (!_entry) {
    _velocity = v;
    return;
  }
  btRigidBody& o = *_entry->object;
  // The linear factor scales each axis, which keeps frozen axes still: with a factor of 0 on y,
  // (3, 4, 0) becomes (3, 0, 0).
  o.setLinearVelocity(ToBt(v) * o.getLinearFactor());
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  o.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return _entry ? FromBt(_entry->object->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) {
    Log::Warning("'" + name() + "': angular velocity is not a finite number; ignored");
    return;
  }
  if (_isKinematic) return;
  if (!_entry) {
    _angularVelocity = w;
    return;
  }
  btRigidBody& o = *_entry->object;
  o.setAngularVelocity(ToBt(w) * o.getAngularFactor());
  o.activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Unlike a velocity, a force given while not simulated is not kept for later.
  if (!_entry || _isKinematic) return;
  if (!Finite(force)) {
    Log::Warning("'" + name() + "': force is not a finite number; ignored");
    return;
  }
  btRigidBody& o = *_entry->object;
  btVector3 f = ToBt(force);
  // Bullet divides both forces and impulses by the mass, so multiplying by _mass first cancels it.
  // With mass 2, an Impulse of 10 adds 5 units/s and a VelocityChange of 10 adds 10. Forces add up
  // until the step: over 0.02 s, a Force of 10 adds 0.1 and an Acceleration of 10 adds 0.2.
  switch (mode) {
    case ForceMode::Force: o.applyCentralForce(f); break;
    case ForceMode::Acceleration: o.applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: o.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: o.applyCentralImpulse(f * _mass); break;
  }
  o.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!_entry || _isKinematic) return;
  if (!Finite(torque)) {
    Log::Warning("'" + name() + "': torque is not a finite number; ignored");
    return;
  }
  btRigidBody& o = *_entry->object;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: o.applyTorque(t); break;
    case ForceMode::Impulse: o.applyTorqueImpulse(t); break;
    // Whatever the inertia: straight onto the angular velocity (the acceleration over one step).
    case ForceMode::VelocityChange: o.setAngularVelocity(o.getAngularVelocity() + t * o.getAngularFactor()); break;
    // Adds one fixed step's worth during the call itself: 10 rad/s² with a step of 0.02 s adds 0.2
    // rad/s. Two calls before the next step add it twice.
    case ForceMode::Acceleration:
      o.setAngularVelocity(o.getAngularVelocity() + t * o.getAngularFactor() * world().clock().fixedDeltaTime);
      break;
  }
  o.activate(true);
}

Vector3 Rigidbody::position() const {
  // Reads the Bullet pose, so a transform moved by code shows here only after the scene has synced
  // it.
  return _entry ? FromBt(_entry->object->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return _entry ? FromBt(_entry->object->getWorldTransform().getRotation()) : transform().rotation();
}

// Writes only the transform; SyncTransforms carries the change to the body, so position() can
// still return the old place right after this call.
void Rigidbody::MovePosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const Quaternion& q) { transform().SetRotation(q); }

bool Rigidbody::IsSleeping() const {
  return _entry && !_isKinematic && _entry->object->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (_entry && !_isKinematic) _entry->object->activate(true);
}

void Rigidbody::Sleep() {
  if (!_entry || _isKinematic) return;
  btRigidBody& o = *_entry->object;
  // Velocities are cleared first so that the body does not resume its old motion on waking. The
  // state is forced because Bullet's plain setter leaves some states, such as disabled
  // deactivation, unchanged.
  o.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
  o.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
  o.forceActivationState(ISLAND_SLEEPING);
}

// ---- presentation

Vector3 Rigidbody::InterpolatedPosition() const {
  if (!_entry || _interpolation == RigidbodyInterpolation::None) return transform().position();
  float a = world().GetModule<PhysicsWorld>().InterpolationAlpha();
  // With an alpha of 0.25, a body that went from x = 2 to x = 4 is drawn at 2.5, so the drawn pose
  // trails the simulation by up to one step.
  return Math::Lerp(_entry->previousPosition, _entry->currentPosition, a);
}

Quaternion Rigidbody::InterpolatedRotation() const {
  if (!_entry || _interpolation == RigidbodyInterpolation::None) return transform().rotation();
  float a = world().GetModule<PhysicsWorld>().InterpolationAlpha();
  return Math::Slerp(_entry->previousRotation, _entry->currentRotation, a);
}

// ---- life cycle

void Rigidbody::OnEnable() { world().GetModule<PhysicsWorld>().scene().AddBody(*this); }

void Rigidbody::OnDisable() {
  // Looks the module up without requiring it: when the world has no physics module, there is
  // nothing to remove the body from.
  if (PhysicsWorld* physics = world().FindModule<PhysicsWorld>()) physics->scene().RemoveBody(*this);
}

}  // namespace fs
