#pragma once
// AiAbilitySO: what an enemy does when its turn to attack comes: a shared asset listed in the
// enemy's fight configuration. The caster is the casting enemy's node; the Enemy is found on it or
// below. An asset keeps the state of its latest cast: enemies that need their own state each get
// their own asset.
#include <string>

#include "platform/resources/Asset.h"

namespace fs {

class Enemy;
class Transform;

class AiAbilitySO : public Asset {
 public:
  bool hasActiveTimer = false;  // lasts activeTime seconds, then KillAbility
  float activeTime = 0;
  bool overlappable = true;  // kept for designers

  virtual void UseAbility(Transform& caster);
  virtual void KillAbility(Transform& caster);

  static Enemy* CasterEnemy(Transform& caster);
};

// The melee swing: fires the caster's animator trigger; the attack clip's events do the rest
// (AiAnimatorTrigger).
class AiMeleeAttackSO : public AiAbilitySO {
 public:
  std::string meleeAttackAnimationTrigger;

  void UseAbility(Transform& caster) override;
};

}  // namespace fs
