/*
 * Reaches the other object through the collider pointer, which must be set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace fs {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

}  // namespace fs
