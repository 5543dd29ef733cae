/*
 * Sends one cloud for the boss, either at once or half a second after the animation trigger.
 * UseAbility checks the caster's type and stores it in `_caster`; Fire and Shoot take no argument
 * and read it from there, so `_caster` must be set before either is called. A delayed Shoot looks
 * the caster up when it runs, so it uses whichever boss cast last from this asset.
 */
#include "enemies/AiSimpleCast.h"

#include "core/Game.h"
#include "enemies/CloudForward.h"
#include "enemies/FightBehaviour.h"
#include "enemies/ThunderBoss.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiSimpleCast) {
  type.Base<AiAbilitySO>()
      .Field("projectile", &AiSimpleCast::projectile)
      .Field("overrideSpeedAndDamage", &AiSimpleCast::overrideSpeedAndDamage)
      .Field("overrideSize", &AiSimpleCast::overrideSize)
      .Field("fireWithoutAnimation", &AiSimpleCast::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiSimpleCast::animationKeyTrigger)
      .Field("projectileSpeed", &AiSimpleCast::projectileSpeed)
      .Field("projectileDamage", &AiSimpleCast::projectileDamage)
      .Field("projectileSize", &AiSimpleCast::projectileSize);
}

void AiSimpleCast::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  // A dynamic_cast of null gives null, so a caster without any Enemy is turned away here as well.
  if (!dynamic_cast<ThunderBoss*>(enemy)) {
    Log::Warning(name() + ": " + caster.name() + " is not a thunder boss; no cloud is sent");
    return;
  }
  _caster = enemy;
  Fire();
}

void AiSimpleCast::Fire() {
  Enemy* caster = _caster.Get();
  if (!caster) return;
  if (fireWithoutAnimation) {
    Shoot();
    return;
  }
  FireTrigger(*caster, animationKeyTrigger);
  // A delayed call of the boss: it goes with the boss's object.
  Ref<AiSimpleCast> self(this);
  caster->InvokeCallback(kAnimationLead, [self] {
    if (AiSimpleCast* a = self.Get()) a->Shoot();
  });
}

GameObject* AiSimpleCast::Shoot() {
  auto* boss = dynamic_cast<ThunderBoss*>(_caster.Get());
  FightBehaviour* fight = boss ? boss->fightBehaviour.Get() : nullptr;
  Transform* point = fight ? fight->mainFirePoint.Get() : nullptr;
  const GameObject* original = projectile.Get();
  // Tested before the warning below, so a fallen boss is passed over silently even if its fire
  // point is missing too.
  if (boss && !boss->isAlive) return nullptr;  // a cloud still due when the boss fell is not sent
  if (!boss || !point || !original) {
    if (boss) Log::Warning(name() + ": " + boss->name() + " lacks a main fire point or the cloud template");
    return nullptr;
  }
  Game* g = OVBehaviour::game();
  GameObject* cloud = World::Current().Instantiate(*original, point->position(), point->rotation(),
                                                   g && g->trash ? g->trash.Get() : nullptr);
  if (!cloud) return nullptr;
  // AiSpecialAttack recalls clouds through this list. A copy without CloudForward is still sent,
  // but cannot be recalled that way.
  if (CloudForward* c = cloud->GetComponent<CloudForward>()) boss->cloudList.Add(c);
  if (overrideSize) cloud->transform().SetLocalScale(Vector3(projectileSize));
  return cloud;
}

}  // namespace fs
