/*
 * Registers the component as the player after its base wakes.
 */
#include "player/Player.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Player) { type.Base<OVBehaviour>(); }

void Player::Awake() {
  OVBehaviour::Awake();
  SetPlayer(this);
}

}  // namespace fs
