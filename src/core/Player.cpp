/*
 * Registers the component as the game's player on creation and gives PlaceAt a default that simply
 * moves the transform.
 */
#include "core/Player.h"

#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(Player) { type.Base<OVBehaviour>(); }

void Player::Awake() {
  OVBehaviour::Awake();
  SetPlayer(this);
}

void Player::PlaceAt(const Vector3& position, const Quaternion& rotation) {
  transform().SetPositionAndRotation(position, rotation);
}

}  // namespace fs
