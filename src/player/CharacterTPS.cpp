#include "player/CharacterTPS.h"

#include "platform/animation/Animator.h"
#include "combat/WeaponManager.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(CharacterTPS) {
  type.Base<OVBehaviour>()
      .Field("usingPower", &CharacterTPS::usingPower)
      .Field("rightHandPos", &CharacterTPS::rightHandPos)
      .Field("leftHandPos", &CharacterTPS::leftHandPos)
      .Field("leftFeetPos", &CharacterTPS::leftFeetPos)
      .Field("rightFeetPos", &CharacterTPS::rightFeetPos)
      .Field("spine", &CharacterTPS::spine)
      .Field("hips", &CharacterTPS::hips)
      .Field("_leftFootPrintGO", &CharacterTPS::_leftFootPrintGO)
      .Field("_rightFootPrintGO", &CharacterTPS::_rightFootPrintGO)
      .Field("_leftFootPrintPos", &CharacterTPS::_leftFootPrintPos)
      .Field("_rightFootPrintPos", &CharacterTPS::_rightFootPrintPos);
}

void CharacterTPS::Awake() {
  OVBehaviour::Awake();
  animator = gameObject().GetComponentInChildren<Animator>(true);
}

void CharacterTPS::ClearHands() {}
void CharacterTPS::FootPrintLeft() {}
void CharacterTPS::FootPrintRight() {}
void CharacterTPS::Kick() {}
void CharacterTPS::NextMap() {}

}  // namespace fs
