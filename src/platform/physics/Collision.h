#pragma once
// Collision: what a solid contact tells each of its two sides (enter and exit callbacks).
#include "platform/math/Math.h"

namespace fs {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;    // the other collider (valid for the duration of the callback)
  Rigidbody* rigidbody = nullptr;  // the rigid body that moves the other collider, or null
  Vector3 point{0.f};              // first contact point, on the other collider's surface
  Vector3 normal{0.f};             // contact normal there, pointing from the other collider towards this one
  Vector3 relativeVelocity{0.f};   // this side's velocity minus the other side's, before the step that touched

  GameObject& gameObject() const;  // the other collider's object
};

}  // namespace fs
