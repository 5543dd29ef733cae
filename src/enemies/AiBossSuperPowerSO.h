#pragma once
// AiBossSuperPowerSO: a boss's patterned cast of any template (meteors, markers, orbs): the shooting
// patterns of the configurable projectile ability, with plain copies (no overrides). Logs
// "FIRING ! " when it fires.
#include "enemies/AiPatternedCastSO.h"

namespace fs {

class AiBossSuperPowerSO : public AiPatternedCastSO {
 public:
  void Fire(Enemy& enemy) override;
  GameObject* CreateSimpleProjectile(Transform& point) override;
};

}  // namespace fs
