#pragma once
// JumpManager: the ground jump and the one air move, by the charged element, as impulses on the
// character motor (vertical speed, forced un-grounding, injected dash velocity). The plain jump and
// the dive are here; the element moves, the stomp and the glide arrive with the elements.
#include <string>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"

namespace fs {

class Animator;
class ElementManager;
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
  void Jump();            // ground jump by the current element
  void SecondJump();      // air move by the current element
  void BaseJump();        // vertical speed baseJumpForce, off the ground, "Jump"
  void BaseSecondJump();  // the dive: 0.75 of the jump, the speed boost for 3 s, "Dive"

  // ---- talents
  void InitJumpTalent();  // only the exact levels of the table change anything

 private:
  PlayerControllerTPS* controller();
  ElementType element();
  Animator* animator();
  void Unground();
  void PlayJumpSound(const std::string& name, float volume, float minPitch, float maxPitch);

  Ref<PlayerControllerTPS> _playerController;
  Ref<ElementManager> _elementManager;
};

}  // namespace fs
