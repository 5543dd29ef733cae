#pragma once
// Collider: the base of the box, sphere, capsule and mesh colliders. A collider takes part in the
// simulation while it is enabled and its object is active. It moves with the nearest enabled rigid
// body on its object or above it; without one, with the nearest enabled character motor there; with
// neither it is static. Contacts are delivered to every enabled component of its object.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

class Rigidbody;
class CharacterMotor;
struct ColliderEntry;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  // ---- settings (take effect at once, also while simulating)
  bool isTrigger() const { return _isTrigger; }
  // A trigger reports overlaps (trigger enter/stay/exit) and does not block anything.
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local space.
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);

  // ---- state
  virtual ColliderShape shape() const = 0;
  // In the simulation now (enabled, active, not destroyed).
  bool simulated() const { return _entry != nullptr; }
  // The rigid body that moves this collider, or null (static, or moved by a character motor).
  Rigidbody* attachedRigidbody() const;
  // The character motor that moves this collider when no rigid body does, or null.
  CharacterMotor* attachedMotor() const;

  // ---- geometry (world space; the object's scale is baked into the sizes)
  // The closest point on the collider to `point`; the point itself when it lies inside.
  virtual Vector3 ClosestPoint(const Vector3& point) const = 0;
  Vector3 worldCenter() const;       // the shape's centre
  Quaternion worldRotation() const;  // the shape's orientation (the object's)
  Vector3 worldScale() const;        // the object's scale, sign dropped

 protected:
  void OnEnable() final;
  void OnDisable() final;
  // Subclasses call this when a size changes, so the simulation rebuilds the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class BulletScene;
  friend class ContactTracker;
  friend class CharacterMotor;
  ColliderEntry* _entry = nullptr;      // the simulation's record while simulated
  std::vector<Ref<Collider>> _ignored;  // colliders it never touches (both sides hold the pair)
  bool _isTrigger = false;
  Vector3 _center{0.f};
};

}  // namespace fs
