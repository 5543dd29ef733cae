#pragma once
// AiProjectileAbilitySO: the simple projectile ability: one projectile from the caster's main fire
// point, along its forward axis. Without `fireWithoutAnimation` the casting animation is started too,
// but the shot still leaves at once.
#include <string>

#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;

class AiProjectileAbilitySO : public AiAbilitySO {
 public:
  // ---- designer fields
  TemplateRef<GameObject> projectile;  // carries a ProjectileMover
  bool overrideSpeedAndDamage = false;
  bool overrideSize = false;
  bool fireWithoutAnimation = true;
  std::string animationKeyTrigger;
  float projectileSpeed = 0, projectileDamage = 0, projectileSize = 0;

  // ---- state (the latest cast's)
  Ref<Enemy> _caster;

  // ---- casting
  void UseAbility(Transform& caster) override;
  void Fire(Enemy& enemy);
  GameObject* ShootProjectile(Enemy& enemy);
};

}  // namespace fs
