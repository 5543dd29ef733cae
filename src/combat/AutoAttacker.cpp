/*
 * Turns trigger contacts with objects tagged Enemy into calls to the player's
 * BattleManager::Attack, so an automatic attack gets the same choice of spell, combo or stomp as a
 * pressed one.
 */
#include "combat/AutoAttacker.h"

#include "combat/BattleManager.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(AutoAttacker) {
  type.Base<OVBehaviour>()
      .Field("attackRate", &AutoAttacker::attackRate)
      .Field("cdAttack", &AutoAttacker::cdAttack)
      .Operation("Reload", &AutoAttacker::Reload)
      .Operation("CastAttack", &AutoAttacker::CastAttack);
}

void AutoAttacker::Start() { Reload(); }

void AutoAttacker::Reload() { gameObject().SetActive(false); }

// An entering enemy clears the remaining wait, so the next stay call with a living enemy attacks
// at once.
void AutoAttacker::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag() == "Enemy") cdAttack = 0;
}

void AutoAttacker::OnTriggerStay(Collider& other) {
  if (other.gameObject().tag() != "Enemy") return;
  Enemy* e = other.gameObject().GetComponentInChildren<Enemy>();
  if (!e || !e->isAlive) return;
  // The step is subtracted after an attack too: with attackRate 1 and a 0.02 s step, 0.98 remains.
  if (cdAttack <= 0.f) {
    CastAttack();
    cdAttack = attackRate;
  }
  cdAttack -= Time::fixedDeltaTime();
}

void AutoAttacker::CastAttack() {
  PlayerTPS* p = player<PlayerTPS>();
  if (BattleManager* b = p ? p->battleManager.Get() : nullptr) b->Attack();
}

}  // namespace fs
