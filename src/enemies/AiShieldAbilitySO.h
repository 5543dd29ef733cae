#pragma once
// AiShieldAbilitySO: raises a bubble where the caster stands and makes the caster invincible for the
// ability's active time (or longer, if it already was). One bubble per asset: a second use while it
// stands does nothing. The end (KillAbility) removes the bubble.
#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;

class AiShieldAbilitySO : public AiAbilitySO {
 public:
  // ---- designer fields
  float shieldSize = 1;
  TemplateRef<GameObject> shieldPrefab;

  // ---- state (the latest cast's)
  Ref<GameObject> _shieldInstance;

  static constexpr float kGrowSeconds = 0.25f;

  void UseAbility(Transform& caster) override;   // ActivateShield
  void KillAbility(Transform& caster) override;  // DeActivateShield
  void ActivateShield(Transform& caster, float size);
  void DeActivateShield();
};

}  // namespace fs
