#pragma once
// Boss: an enemy that holds its ground and, while the player is in range, casts one of its
// abilities every `attackRate` seconds; its meter fills up towards the next cast. Only a boss with
// `bossActivated` fights. On death it leaves its badge, dissolves and is put away 4.5 s later.
#include "enemies/Enemy.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class Image;

class Boss : public Enemy {
 public:
  // ---- designer fields
  float attackRate = 3;
  float cdAttack = 3;
  bool bossActivated = false;
  Ref<Image> iAirMeter;
  bool haveBadge = true;
  TemplateRef<GameObject> badge;
  bool forceAbility = false;  // test mode: always cast abilityToTest (-1: nothing)
  int abilityToTest = 0;

  static constexpr float kBadgeHeight = 2.f, kDissolveSeconds = 1.5f, kPutAwaySeconds = 3.5f, kDeactivateSeconds = 1.f;

  // ---- life cycle
  void Start() override;   // the enemy's step; the fight configuration on its own object
  void Update() override;  // the enemy's step, then the rhythm

  // ---- fighting
  virtual void BossAttack();
  bool Engaged() const;     // playing, alive, activated, bossActivated, with a target, not stunned
  float MeterFill() const;  // 0 just after a cast, 1 at the next; full when attackRate <= 0
  void Die() override;

 protected:
  void CastIndex(int index);  // the ability at index, or a warning and nothing
};

}  // namespace fs
