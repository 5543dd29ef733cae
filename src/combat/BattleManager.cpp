#include "combat/BattleManager.h"

#include "core/Game.h"
#include "core/Map.h"
#include "elements/ElementManager.h"
#include "elements/SpellManager.h"
#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(BattleManager) { type.Base<OVBehaviour>(); }

Enemy* BattleManager::StrikeTarget() const {
  Game* g = game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!m) return nullptr;
  const Transform& self = transform();
  Vector3 at = self.position();
  Vector3 forward = self.forward();
  forward.y = 0.f;
  Enemy* best = nullptr;
  float bestDistance = kStrikeReach;
  for (Enemy* e : m->enemies.Live()) {
    if (!e->isAlive || !e->gameObject().activeInHierarchy()) continue;
    Vector3 d = e->transform().position() - at;
    d.y = 0.f;
    float distance = Math::Magnitude(d);
    if (distance > bestDistance) continue;
    if (distance > 1e-4f && Math::Angle(forward, d) > kStrikeHalfAngle) continue;
    best = e, bestDistance = distance;
  }
  return best;
}

void BattleManager::Attack() {
  // With an element charged the press casts its spell instead of striking.
  if (PlayerTPS* p = player<PlayerTPS>(); p && p->elementManager && p->spellManager &&
                                          p->elementManager->currentElementType != ElementType::none) {
    p->spellManager->LaunchSpell();
    return;
  }
  Enemy* e = StrikeTarget();
  if (!e) return;
  e->TakeDamage(kStrikeDamage);
  e->FeedBackDamage(transform().forward(), false);
}

void BattleManager::OnLockButtonPressed() {}
void BattleManager::RaycastNewTarget() {}

}  // namespace fs
