/*
 * Raises an animator bool, sends the live clouds in the boss's list back to the caster, and lowers
 * the bool 5 s later. AiSimpleCast fills that list as it sends clouds.
 */
#include "enemies/AiSpecialAttack.h"

#include "enemies/CloudForward.h"
#include "enemies/ThunderBoss.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiSpecialAttack) {
  type.Base<AiAbilitySO>().Field("meleeAttackAnimationTrigger", &AiSpecialAttack::meleeAttackAnimationTrigger);
}

void AiSpecialAttack::UseAbility(Transform& caster) {
  auto* boss = dynamic_cast<ThunderBoss*>(CasterEnemy(caster));
  if (!boss) {
    Log::Warning(name() + ": " + caster.name() + " is not a thunder boss; nothing is recalled");
    return;
  }
  Animator* a = boss->animator.Get();
  if (a) a->SetBool(meleeAttackAnimationTrigger, true);
  // Clouds gone meanwhile (a map load) are skipped.
  for (CloudForward* c : boss->cloudList.Live()) c->GoBack(caster);
  // The callback runs long after this call, so it takes its own copy of the name and a Ref to the
  // animator. A missing animator skips the bool but not the recall.
  const std::string param = meleeAttackAnimationTrigger;
  Ref<Animator> anim(a);
  boss->InvokeCallback(kHoldSeconds, [anim, param] {
    if (Animator* x = anim.Get()) x->SetBool(param, false);
  });
}

}  // namespace fs
