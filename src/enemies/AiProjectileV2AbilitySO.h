#pragma once
// AiProjectileV2AbilitySO: the configurable projectile ability: the shooting patterns of
// AiPatternedCastSO, with optional speed, damage and size overrides on each copy's ProjectileMover.
#include "enemies/AiPatternedCastSO.h"

namespace fs {

class ProjectileMover;

class AiProjectileV2AbilitySO : public AiPatternedCastSO {
 public:
  // ---- designer fields (the patterns' own are the base's; `projectile` carries a ProjectileMover)
  bool overrideSpeedAndDamage = false;
  bool overrideSize = false;
  float projectileSpeed = 0, projectileDamage = 0, projectileSize = 0;

  GameObject* CreateSimpleProjectile(Transform& point) override;
  void SetProjectileOverrides(ProjectileMover& p) const;
};

}  // namespace fs
