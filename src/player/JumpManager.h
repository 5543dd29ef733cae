#pragma once
// JumpManager: the ground jump and the one air move, by the charged element, as impulses on the
// character motor (vertical speed, forced un-grounding, injected dash velocity). The plain jump and
// the dive are here; the element moves, the stomp and the glide arrive with the elements.
#include "core/OVBehaviour.h"

namespace fs {

class PlayerControllerTPS;

class JumpManager : public OVBehaviour {
 public:
  // ---- designer fields
  float baseJumpForce = 40;

  // ---- state
  float speedStomp = 0;
  bool _canExplode = false;

  // ---- life cycle
  void Start() override;  // finds the controller, applies the jump talent

  // ---- moves
  void Jump();        // ground jump by the current element
  void SecondJump();  // air move by the current element
  void BaseJump();
  void BaseSecondJump();  // the dive

  // ---- talents
  void InitJumpTalent();

 private:
  Ref<PlayerControllerTPS> _playerController;
};

}  // namespace fs
