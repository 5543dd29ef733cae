#include "platform/physics/Collider.h"

#include "platform/physics/BulletScene.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"

namespace fs {

// ---- settings

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();  // a solid part of a body leaves the body's shape, a trigger joins it
}

void Collider::SetCenter(const Vector3& center) {
  if (_center == center) return;
  _center = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_entry) world().GetModule<PhysicsWorld>().scene().RebuildCollider(*this);
}

// ---- state

Rigidbody* Collider::attachedRigidbody() const { return _entry && _entry->body ? _entry->body->rigidbody : nullptr; }

CharacterMotor* Collider::attachedMotor() const { return _entry ? _entry->motor : nullptr; }

// ---- geometry

Vector3 Collider::worldCenter() const { return transform().TransformPoint(_center); }
Quaternion Collider::worldRotation() const { return transform().rotation(); }
Vector3 Collider::worldScale() const { return glm::abs(transform().lossyScale()); }

// ---- life cycle

void Collider::OnEnable() { world().GetModule<PhysicsWorld>().scene().AddCollider(*this); }

void Collider::OnDisable() {
  PhysicsWorld* physics = world().FindModule<PhysicsWorld>();
  if (!physics) return;
  physics->scene().RemoveCollider(*this);
  // After it left: callbacks of the exits see it gone from the simulation.
  physics->contacts().EndPairsOf(*this);
}

}  // namespace fs
