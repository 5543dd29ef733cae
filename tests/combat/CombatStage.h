#pragma once
// CombatStage: the enemy stage with the player's combat parts at hand and enemies that hold still
// (they notice the player but do not walk up), so distances stay what the test set.
#include "combat/BattleManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "enemies/ChaseBehaviour.h"
#include "enemies/EnemyStage.h"
#include "enemies/RoamBehaviour.h"

namespace fs {

struct CombatStage : EnemyStage {
  WeaponManager* weapons() const { return player()->weaponManager.Get(); }
  BattleManager* battle() const { return player()->battleManager.Get(); }
  // A bandit standing at `position` that never walks.
  EnemyUnit* StillBandit(const Vector3& position, float yaw = 180.f) {
    return Spawn(
        "EN_Bandit", position,
        [](EnemyUnit& u) {
          u.gameObject().GetComponent<RoamBehaviour>()->idleType = IdleType::Stand;
          u.gameObject().GetComponent<ChaseBehaviour>()->speedChase = 0;
        },
        yaw);
  }
  Vector3 Ahead(float distance) const { return playerPosition() + player()->transform().forward() * distance; }
};

}  // namespace fs
