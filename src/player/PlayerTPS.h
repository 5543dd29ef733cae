#pragma once
// PlayerTPS: the player character: its controller and its body's animator.
#include "player/Player.h"

namespace fs {

class PlayerControllerTPS;
class Animator;

class PlayerTPS : public Player {
 public:
  // ---- life cycle
  void Awake() override;  // registers as PLAYER (again, as the concrete player)

  // ---- parts
  PlayerControllerTPS* controller() const;
  Animator* animator() const;  // the first animator among the children, or null

 private:
  Ref<PlayerControllerTPS> _controller;
  Ref<Animator> _animator;
};

}  // namespace fs
