#include "enemies/AiBossSuperPowerSO.h"

#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiBossSuperPowerSO) {
  type.Base<AiAbilitySO>()
      .Field("projectile", &AiBossSuperPowerSO::projectile)
      .Field("fireWithoutAnimation", &AiBossSuperPowerSO::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiBossSuperPowerSO::animationKeyTrigger)
      .Field("delay", &AiBossSuperPowerSO::delay)
      .Field("fireMode", &AiBossSuperPowerSO::fireMode)
      .Field("firePointsIndexes", &AiBossSuperPowerSO::firePointsIndexes)
      .Field("note", &AiBossSuperPowerSO::note)
      .Field("mainPointType", &AiBossSuperPowerSO::mainPointType)
      .Field("fireCount", &AiBossSuperPowerSO::fireCount)
      .Field("castCount", &AiBossSuperPowerSO::castCount)
      .Field("timeBetweenCasts", &AiBossSuperPowerSO::timeBetweenCasts)
      .Field("fireDirectionMode", &AiBossSuperPowerSO::fireDirectionMode);
}

void AiBossSuperPowerSO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (!enemy) return;
  _caster = enemy;
  Fire(*enemy);
}

void AiBossSuperPowerSO::Fire(Enemy& enemy) {
  Log::Info("FIRING ! ");
  if (fireWithoutAnimation) {
    ShootProjectile();
    return;
  }
  FireTrigger(enemy, animationKeyTrigger);
  Ref<AiBossSuperPowerSO> self(this);
  CastSpellAfter(
      [self] {
        if (AiBossSuperPowerSO* a = self.Get()) a->ShootProjectile();
      },
      delay);
}

void AiBossSuperPowerSO::ShootProjectile() {
  Ref<AiBossSuperPowerSO> self(this);
  auto volley = [self] {
    AiBossSuperPowerSO* a = self.Get();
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

void AiBossSuperPowerSO::ShootOneProjectileOnMainFirePoint() { ShootFrom(FirePointType::Main); }
void AiBossSuperPowerSO::ShootProjectileFromSelectedPoints() { ShootFrom(FirePointType::Selected); }
void AiBossSuperPowerSO::ShootProjectileOnMultiplePoints() { ShootFrom(FirePointType::All); }

void AiBossSuperPowerSO::ShootFrom(FirePointType mode) {
  Enemy* caster = _caster.Get();
  if (!caster) return;
  Ref<AiBossSuperPowerSO> self(this);
  const FireDirectionMode sweep = mode == FirePointType::Main ? FireDirectionMode::DirectCast : fireDirectionMode;
  Volley(VolleyPoints(*caster, mode, mainPointType, firePointsIndexes, name()), sweep, [self](Transform& point) {
    if (AiBossSuperPowerSO* a = self.Get()) a->CreateSimpleProjectile(point);
  });
}

GameObject* AiBossSuperPowerSO::CreateSimpleProjectile(Transform& point) {
  const GameObject* original = projectile.Get();
  if (!original) {
    Log::Warning(name() + ": no template to cast; nothing is fired");
    return nullptr;
  }
  return World::Current().Instantiate(*original, point.position(), point.rotation());
}

}  // namespace fs
