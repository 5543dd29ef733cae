#pragma once
// AiPatternedCastSO: the shooting patterns the projectile ability and the boss's super power share.
// A cast fires from the main fire point (or the caster itself), from listed star points or from all
// of them; once or `castCount` times `timeBetweenCasts` apart; all points at once or as a sweep of
// seven shots a second. Volleys still to come after the caster died keep firing from the latest
// caster's points (the asset's state). What each shot makes is the subclass's CreateSimpleProjectile;
// each subclass lists the designer fields under its own type.
#include <string>
#include <vector>

#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;

class AiPatternedCastSO : public AiAbilitySO {
 public:
  // ---- designer fields
  TemplateRef<GameObject> projectile;
  bool fireWithoutAnimation = true;
  std::string animationKeyTrigger;
  float delay = 0;  // trigger to shot, when not firing without animation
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
  virtual void Fire(Enemy& enemy);
  void ShootProjectile();
  void ShootOneProjectileOnMainFirePoint();
  void ShootProjectileFromSelectedPoints();
  void ShootProjectileOnMultiplePoints();
  // One shot at the point: what it made, or null.
  virtual GameObject* CreateSimpleProjectile(Transform& point) = 0;

 protected:
  // A plain copy of the template at the point; without a template, logs `missing` after the asset's
  // name and makes nothing.
  GameObject* CopyTemplateAt(Transform& point, const std::string& missing) const;

 private:
  void ShootFrom(FirePointType mode);
};

}  // namespace fs
