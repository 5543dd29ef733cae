#pragma once
// AiSimpleCast: the thunder boss sends a cloud from its main fire point; the cloud joins the boss's
// cloud list. Only a thunder boss can cast it (others are warned about and cast nothing).
#include <string>

#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;

class AiSimpleCast : public AiAbilitySO {
 public:
  // ---- designer fields
  TemplateRef<GameObject> projectile;   // the cloud (CloudForward)
  bool overrideSpeedAndDamage = false;  // not read
  bool overrideSize = false;
  bool fireWithoutAnimation = true;
  std::string animationKeyTrigger;
  float projectileSpeed = 0, projectileDamage = 0;  // not read
  float projectileSize = 0;

  // ---- state (the latest cast's)
  Ref<Enemy> _caster;

  static constexpr float kAnimationLead = 0.5f;  // trigger to cloud, with animation

  void UseAbility(Transform& caster) override;
  void Fire();
  GameObject* Shoot();
};

}  // namespace fs
