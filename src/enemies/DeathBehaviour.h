#pragma once
// DeathBehaviour: the Death state (final). Its entry is the death sequence: the slow-motion beat, the
// base death step, the loot (one experience orb worth the unit's maximum health, a healing orb 2 times
// in 7, zero to three coins, a material from the drop table 1 time in 3), the bar fading out, the body
// sinking and dissolving (gone 4.5 s after death with the default delay), and the death sound.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "enemies/IState.h"
#include "platform/math/Math.h"

namespace fs {

class GameObject;

class DeathBehaviour : public OVBehaviour, public IState {
 public:
  // ---- designer fields
  bool sinkBodyOnDeath = false;
  float delay = 1.5f;  // wait before the body dissolves
  bool dissolve = false;

  // ---- state
  Ref<EnemyUnit> enemyUnit;
  // What the last death dropped (names in order of spawn), for the log and for tests.
  std::vector<std::string> lastLoot;
  float lastXp = 0;  // the experience the orb carries
  int lastHeal = 0;  // the healing orb's points (0: no orb)

  // ---- tuning
  static constexpr float kLootSize = 5.f, kCoinSize = 1.f;
  static constexpr float kJumpPower = 10.f, kJumpSeconds = 0.5f;
  static constexpr float kCollidersOffAfter = 2.f, kHideAfter = 1.f;

  // ---- state
  void OnEnter(EnemyUnit& unit) override;
  void UpdateState(EnemyUnit&) override {}

  // ---- steps
  void DropLoots(EnemyUnit& unit);
  void SinkBody(EnemyUnit& unit);
  void DesActivateColliders(EnemyUnit& unit);

 private:
  GameObject* Drop(EnemyUnit& unit, const std::string& name, float size);
};

}  // namespace fs
