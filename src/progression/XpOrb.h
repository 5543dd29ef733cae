#pragma once
// XpOrb: an experience orb. Collected, it gives the player xpAdd experience and shows "+ <xp> XP".
#include "platform/scene/Ref.h"
#include "progression/Collectable.h"

namespace fs {

class XpOrb : public Collectable {
 public:
  // ---- designer fields
  Ref<GameObject> fxTakeOrb;  // the pick-up effect's template
  float xpAdd = 0.f;          // set by whoever spawns the orb

 protected:
  void OnCollected(PlayerTPS& player) override;
};

}  // namespace fs
