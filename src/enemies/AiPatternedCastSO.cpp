/*
 * Carries a cast from trigger to projectiles. UseAbility stores the caster, Fire shoots now or
 * after the animation delay, ShootProjectile runs one volley or several, and ShootFrom picks the
 * points and calls CreateSimpleProjectile on each. The caster is shared state: a volley still
 * waiting uses whichever enemy cast last.
 */
#include "enemies/AiPatternedCastSO.h"

#include "enemies/Enemy.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

void AiPatternedCastSO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (!enemy) return;
  _caster = enemy;
  Fire(*enemy);
}

void AiPatternedCastSO::Fire(Enemy& enemy) {
  if (fireWithoutAnimation) {
    ShootProjectile();
    return;
  }
  FireTrigger(enemy, animationKeyTrigger);
  // A weak handle, so a wait that outlives the asset ends without touching it.
  Ref<AiPatternedCastSO> self(this);
  CastSpellAfter(
      [self] {
        if (AiPatternedCastSO* a = self.Get()) a->ShootProjectile();
      },
      delay);
}

void AiPatternedCastSO::ShootProjectile() {
  Ref<AiPatternedCastSO> self(this);
  // The fire mode is read when each volley runs, not when the cast starts.
  auto volley = [self] {
    AiPatternedCastSO* a = self.Get();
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

void AiPatternedCastSO::ShootOneProjectileOnMainFirePoint() { ShootFrom(FirePointType::Main); }
void AiPatternedCastSO::ShootProjectileFromSelectedPoints() { ShootFrom(FirePointType::Selected); }
void AiPatternedCastSO::ShootProjectileOnMultiplePoints() { ShootFrom(FirePointType::All); }

void AiPatternedCastSO::ShootFrom(FirePointType mode) {
  // The caster of the latest cast; one dead or destroyed meanwhile (a map load) ends the volley.
  Enemy* caster = _caster.Get();
  if (!caster || !caster->isAlive) return;
  Ref<AiPatternedCastSO> self(this);
  // Main yields at most one point, so there is nothing to sweep.
  const FireDirectionMode sweep = mode == FirePointType::Main ? FireDirectionMode::DirectCast : fireDirectionMode;
  // Points are gathered anew for each volley, so repeated casts follow changes in the fight
  // configuration.
  Volley(_caster, VolleyPoints(*caster, mode, mainPointType, firePointsIndexes, name()), sweep,
         [self](Transform& point) {
           if (AiPatternedCastSO* a = self.Get()) a->CreateSimpleProjectile(point);
         });
}

// The copy takes the point's position and rotation but is given no parent here.
GameObject* AiPatternedCastSO::CopyTemplateAt(Transform& point, const std::string& missing) const {
  const GameObject* original = projectile.Get();
  if (!original) {
    Log::Warning(name() + ": " + missing);
    return nullptr;
  }
  return World::Current().Instantiate(*original, point.position(), point.rotation());
}

}  // namespace fs
