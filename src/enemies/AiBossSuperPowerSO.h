#pragma once
// AiBossSuperPowerSO: a boss's patterned cast of any template (meteors, markers, orbs): the shooting
// patterns of the configurable projectile ability, with plain copies (no overrides). Logs
// "FIRING ! " when it fires.
#include <string>
#include <vector>

#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;

class AiBossSuperPowerSO : public AiAbilitySO {
 public:
  // ---- designer fields
  TemplateRef<GameObject> projectile;
  bool fireWithoutAnimation = true;
  std::string animationKeyTrigger;
  float delay = 0;
  FirePointType fireMode = FirePointType::Main;
  std::vector<int> firePointsIndexes;
  std::string note = "12 points Max";
  MainPointType mainPointType = MainPointType::Main;
  FireCount fireCount = FireCount::OneCast;
  int castCount = 0;
  float timeBetweenCasts = 0;
  FireDirectionMode fireDirectionMode = FireDirectionMode::DirectCast;

  // ---- state (the latest cast's)
  Ref<Enemy> _caster;

  // ---- casting
  void UseAbility(Transform& caster) override;
  void Fire(Enemy& enemy);
  void ShootProjectile();
  void ShootOneProjectileOnMainFirePoint();
  void ShootProjectileFromSelectedPoints();
  void ShootProjectileOnMultiplePoints();
  GameObject* CreateSimpleProjectile(Transform& point);

 private:
  void ShootFrom(FirePointType mode);
};

}  // namespace fs
