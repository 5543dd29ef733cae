#pragma once
// What the projectile abilities change on each shot they make: its speed and damage where the asset
// sets `overrideSpeedAndDamage`, its size and scale where it sets `overrideSize`. For any ability
// with those designer fields (and `projectileSpeed`, `projectileDamage`, `projectileSize`).
#include "elements/ProjectileMover.h"
#include "platform/math/Math.h"
#include "platform/scene/Transform.h"

namespace fs {

template <class Ability>
void ApplyProjectileOverrides(const Ability& ability, ProjectileMover& p) {
  if (ability.overrideSpeedAndDamage) {
    p.speed = ability.projectileSpeed;
    p.damage = ability.projectileDamage;
  }
  if (ability.overrideSize) {
    p.size = ability.projectileSize;
    p.transform().SetLocalScale(Vector3(ability.projectileSize));
  }
}

}  // namespace fs
