#include "enemies/AiProjectileV2AbilitySO.h"

#include "elements/ProjectileMover.h"
#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiProjectileV2AbilitySO) {
  type.Base<AiAbilitySO>()
      .Field("projectile", &AiProjectileV2AbilitySO::projectile)
      .Field("overrideSpeedAndDamage", &AiProjectileV2AbilitySO::overrideSpeedAndDamage)
      .Field("overrideSize", &AiProjectileV2AbilitySO::overrideSize)
      .Field("fireWithoutAnimation", &AiProjectileV2AbilitySO::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiProjectileV2AbilitySO::animationKeyTrigger)
      .Field("delay", &AiProjectileV2AbilitySO::delay)
      .Field("projectileSpeed", &AiProjectileV2AbilitySO::projectileSpeed)
      .Field("projectileDamage", &AiProjectileV2AbilitySO::projectileDamage)
      .Field("projectileSize", &AiProjectileV2AbilitySO::projectileSize)
      .Field("fireMode", &AiProjectileV2AbilitySO::fireMode)
      .Field("firePointsIndexes", &AiProjectileV2AbilitySO::firePointsIndexes)
      .Field("note", &AiProjectileV2AbilitySO::note)
      .Field("mainPointType", &AiProjectileV2AbilitySO::mainPointType)
      .Field("fireCount", &AiProjectileV2AbilitySO::fireCount)
      .Field("castCount", &AiProjectileV2AbilitySO::castCount)
      .Field("timeBetweenCasts", &AiProjectileV2AbilitySO::timeBetweenCasts)
      .Field("fireDirectionMode", &AiProjectileV2AbilitySO::fireDirectionMode);
}

void AiProjectileV2AbilitySO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (!enemy) return;
  _caster = enemy;
  Fire(*enemy);
}

void AiProjectileV2AbilitySO::Fire(Enemy& enemy) {
  if (fireWithoutAnimation) {
    ShootProjectile();
    return;
  }
  FireTrigger(enemy, animationKeyTrigger);
  Ref<AiProjectileV2AbilitySO> self(this);
  CastSpellAfter(
      [self] {
        if (AiProjectileV2AbilitySO* a = self.Get()) a->ShootProjectile();
      },
      delay);
}

void AiProjectileV2AbilitySO::ShootProjectile() {
  Ref<AiProjectileV2AbilitySO> self(this);
  auto volley = [self] {
    AiProjectileV2AbilitySO* a = self.Get();
    if (!a) return;
    switch (a->fireMode) {
      case FirePointType::Main: a->ShootOneProjectileOnMainFirePoint(); break;
      case FirePointType::Selected: a->ShootProjectileFromSelectedPoints(); break;
      case FirePointType::All: a->ShootProjectileOnMultiplePoints(); break;
    }
  };
  if (fireCount == FireCount::OneCast)
    volley();
  else
    CastSpellRepeatN(volley, castCount, timeBetweenCasts);
}

void AiProjectileV2AbilitySO::ShootOneProjectileOnMainFirePoint() { ShootFrom(FirePointType::Main); }
void AiProjectileV2AbilitySO::ShootProjectileFromSelectedPoints() { ShootFrom(FirePointType::Selected); }
void AiProjectileV2AbilitySO::ShootProjectileOnMultiplePoints() { ShootFrom(FirePointType::All); }

void AiProjectileV2AbilitySO::ShootFrom(FirePointType mode) {
  // The caster of the latest cast; one destroyed meanwhile (a map load) ends the volley.
  Enemy* caster = _caster.Get();
  if (!caster) return;
  Ref<AiProjectileV2AbilitySO> self(this);
  const FireDirectionMode sweep = mode == FirePointType::Main ? FireDirectionMode::DirectCast : fireDirectionMode;
  Volley(VolleyPoints(*caster, mode, mainPointType, firePointsIndexes, name()), sweep, [self](Transform& point) {
    if (AiProjectileV2AbilitySO* a = self.Get()) a->CreateSimpleProjectile(point);
  });
}

GameObject* AiProjectileV2AbilitySO::CreateSimpleProjectile(Transform& point) {
  const GameObject* original = projectile.Get();
  if (!original) {
    Log::Warning(name() + ": no projectile template; nothing is fired");
    return nullptr;
  }
  GameObject* copy = World::Current().Instantiate(*original, point.position(), point.rotation());
  if (!copy) return nullptr;
  if (ProjectileMover* p = copy->GetComponent<ProjectileMover>()) SetProjectileOverrides(*p);
  return copy;
}

void AiProjectileV2AbilitySO::SetProjectileOverrides(ProjectileMover& p) const {
  if (overrideSpeedAndDamage) {
    p.speed = projectileSpeed;
    p.damage = projectileDamage;
  }
  if (overrideSize) {
    p.size = projectileSize;
    p.transform().SetLocalScale(Vector3(projectileSize));
  }
}

}  // namespace fs
