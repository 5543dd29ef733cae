#include "enemies/AiAbilitySO.h"

#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiAbilitySO) {
  type.Field("hasActiveTimer", &AiAbilitySO::hasActiveTimer)
      .Field("activeTime", &AiAbilitySO::activeTime)
      .Field("overlappable", &AiAbilitySO::overlappable);
}

FS_ASSET(AiMeleeAttackSO) {
  type.Base<AiAbilitySO>().Field("meleeAttackAnimationTrigger", &AiMeleeAttackSO::meleeAttackAnimationTrigger);
}

void AiAbilitySO::UseAbility(Transform&) {}
void AiAbilitySO::KillAbility(Transform&) {}

Enemy* AiAbilitySO::CasterEnemy(Transform& caster) { return caster.gameObject().GetComponentInChildren<Enemy>(true); }

void AiMeleeAttackSO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (Animator* a = enemy ? enemy->animator.Get() : nullptr) a->SetTrigger(meleeAttackAnimationTrigger);
}

}  // namespace fs
