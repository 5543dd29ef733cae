#pragma once
// AiProjectileV2AbilitySO: the configurable projectile ability. It fires from the main fire point
// (or the caster itself), from listed star points or from all of them; once or `castCount` times
// `timeBetweenCasts` apart; all points at once or as a sweep of seven shots a second. Volleys still
// to come after the caster died keep firing from the latest caster's points (the asset's state).
#include <string>
#include <vector>

#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;
class ProjectileMover;

class AiProjectileV2AbilitySO : public AiAbilitySO {
 public:
  // ---- designer fields
  TemplateRef<GameObject> projectile;  // carries a ProjectileMover
  bool overrideSpeedAndDamage = false;
  bool overrideSize = false;
  bool fireWithoutAnimation = true;
  std::string animationKeyTrigger;
  float delay = 0;  // trigger to shot, when not firing without animation
  float projectileSpeed = 0, projectileDamage = 0, projectileSize = 0;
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
  void SetProjectileOverrides(ProjectileMover& p) const;

 private:
  void ShootFrom(FirePointType mode);
};

}  // namespace fs
