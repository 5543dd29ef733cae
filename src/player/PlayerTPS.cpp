#include "player/PlayerTPS.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "enemies/CheckLock.h"
#include "platform/ui/PanGesture.h"
#include "quests/MissionSO.h"
#include "platform/scene/Transform.h"
#include "player/CharacterTPS.h"
#include "player/PlayerControllerTPS.h"

namespace fs {

FS_COMPONENT(PlayerTPS) {
  type.Base<Player>()
      .Field("baseHP", &PlayerTPS::baseHP)
      .Field("baseExtraHP", &PlayerTPS::baseExtraHP)
      .Field("baseShieldHP", &PlayerTPS::baseShieldHP)
      .Field("controller", &PlayerTPS::controller)
      .Field("forwardAnchor", &PlayerTPS::forwardAnchor)
      .Field("OnInterract", &PlayerTPS::OnInterract);
}

void PlayerTPS::Awake() {
  Player::Awake();
  if (!controller) controller = gameObject().GetComponent<PlayerControllerTPS>();
  character = gameObject().GetComponentInChildren<CharacterTPS>(true);
  currentHP = baseHP;
  currentExtraHP = baseExtraHP;
  currentShieldHP = baseShieldHP;
}

void PlayerTPS::Start() {}
void PlayerTPS::TakeDamage(float) {}
float PlayerTPS::TakeShieldDamage(float) { return 0; }
float PlayerTPS::TakeExtraDamage(float) { return 0; }
void PlayerTPS::GetHeal(float) {}
void PlayerTPS::Invincibility(float) {}
void PlayerTPS::BlinkDamage(const Color&) {}
void PlayerTPS::PlayerCanAct(bool) {}
void PlayerTPS::Interract() {}
void PlayerTPS::InitHPTalents() {}
void PlayerTPS::GetXP(float) {}
void PlayerTPS::TextCollectManager(const std::string&) {}
void PlayerTPS::RemoveCollectText(TextCollectable*) {}
void PlayerTPS::SetMission(MissionSO*) {}

Animator* PlayerTPS::animator() const {
  if (CharacterTPS* c = character.Get())
    if (c->animator) return c->animator.Get();
  return gameObject().GetComponentInChildren<Animator>(true);
}

}  // namespace fs
