/*
 * Chooses what the boss casts from the number of its live clouds, and adds an explosion to its
 * death. A forced ability skips that choice and goes to the base class.
 */
#include "enemies/ThunderBoss.h"

#include "core/Game.h"
#include "enemies/CloudForward.h"
#include "enemies/FightBehaviour.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Transform.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(ThunderBoss) { type.Base<Boss>(); }

void ThunderBoss::BossAttack() {
  if (forceAbility) {
    Boss::BossAttack();
    return;
  }
  FightBehaviour* fight = fightBehaviour.Get();
  if (!fight || fight->abilities.size() < 3) {
    Log::Warning(name() + ": a thunder boss needs three abilities (cloud, cloud or other, recall); nothing is cast");
    return;
  }
  cloudList.Prune();
  if (static_cast<int>(cloudList.CountLive()) < kCloudsBeforeRecall) {
    CastIndex(Random::Range(0, 2));
    return;
  }
  // The list is emptied after the cast, so the clouds are still in it while the recall is being
  // cast.
  CastIndex(2);
  cloudList.Clear();
}

void ThunderBoss::Die() {
  // A second call on a dead boss must not play the explosion again.
  if (!isAlive) return;
  Boss::Die();
  Game* g = game();
  if (VfxManager* vfx = g ? g->vfxManager.Get() : nullptr)
    vfx->PlayVfxCustomParent(vfx->GetPrefab("MagicExplosion"), transform().position(), Math::Identity(), g->trash.Get(),
                             kExplosionSize);
}

}  // namespace fs
