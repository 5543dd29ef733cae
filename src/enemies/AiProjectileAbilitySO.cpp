/*
 * Turns a cast into a single copy of the projectile template, made before UseAbility returns.
 * UseAbility resolves the caster to an Enemy, Fire starts the animation trigger if one is wanted,
 * and ShootProjectile instantiates the copy and applies the asset's overrides to its mover. The
 * Enemy is passed down as an argument, so no step here reads `_caster` back.
 */
#include "enemies/AiProjectileAbilitySO.h"

#include "elements/ProjectileMover.h"
#include "enemies/Enemy.h"
#include "enemies/FightBehaviour.h"
#include "enemies/ProjectileOverrides.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiProjectileAbilitySO) {
  type.Base<AiAbilitySO>()
      .Field("projectile", &AiProjectileAbilitySO::projectile)
      .Field("overrideSpeedAndDamage", &AiProjectileAbilitySO::overrideSpeedAndDamage)
      .Field("overrideSize", &AiProjectileAbilitySO::overrideSize)
      .Field("fireWithoutAnimation", &AiProjectileAbilitySO::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiProjectileAbilitySO::animationKeyTrigger)
      .Field("projectileSpeed", &AiProjectileAbilitySO::projectileSpeed)
      .Field("projectileDamage", &AiProjectileAbilitySO::projectileDamage)
      .Field("projectileSize", &AiProjectileAbilitySO::projectileSize);
}

void AiProjectileAbilitySO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (!enemy) return;
  _caster = enemy;
  Fire(*enemy);
}

void AiProjectileAbilitySO::Fire(Enemy& enemy) {
  if (!fireWithoutAnimation) FireTrigger(enemy, animationKeyTrigger);
  ShootProjectile(enemy);
}

GameObject* AiProjectileAbilitySO::ShootProjectile(Enemy& enemy) {
  FightBehaviour* fight = enemy.fightBehaviour.Get();
  // The fight component and its main fire point may each be absent; either gap leaves `point` null
  // and ends in the one warning below.
  Transform* point = fight ? fight->mainFirePoint.Get() : nullptr;
  const GameObject* original = projectile.Get();
  if (!point || !original) {
    Log::Warning(name() + ": " + enemy.name() +
                 " lacks a main fire point or the projectile template; nothing is fired");
    return nullptr;
  }
  GameObject* copy = World::Current().Instantiate(*original, point->position(), point->rotation());
  ProjectileMover* p = copy ? copy->GetComponent<ProjectileMover>() : nullptr;
  // A copy without a ProjectileMover stays in the world and is still returned, just without
  // overrides.
  if (p) ApplyProjectileOverrides(*this, *p);
  return copy;
}

}  // namespace fs
