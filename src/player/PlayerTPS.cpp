#include "player/PlayerTPS.h"

#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "player/PlayerControllerTPS.h"

namespace fs {

FS_COMPONENT(PlayerTPS) { type.Base<Player>(); }

void PlayerTPS::Awake() {
  Player::Awake();
  _controller = gameObject().GetComponent<PlayerControllerTPS>();
  _animator = gameObject().GetComponentInChildren<Animator>(true);
}

PlayerControllerTPS* PlayerTPS::controller() const { return _controller.Get(); }
Animator* PlayerTPS::animator() const { return _animator.Get(); }

}  // namespace fs
