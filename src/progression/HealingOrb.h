#pragma once
// HealingOrb: heals the player by hpHeal when collected and shows "+ <hp> HP".
#include "platform/scene/Ref.h"
#include "progression/Collectable.h"

namespace fs {

class HealingOrb : public Collectable {
 public:
  // ---- designer fields
  Ref<GameObject> fxTakeOrb;  // the pick-up effect's template
  float hpHeal = 1.f;

 protected:
  void OnCollected(PlayerTPS& player) override;
};

// The shortest general form of a number: 10 as "10", 2.5 as "2.5".
std::string ShortNumber(float value);

}  // namespace fs
