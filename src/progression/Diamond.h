#pragma once
// Diamond: a gem pickup. Collected, it pays valueDiamond gems (tallied on the map for the doubling
// offer) and shows "+ <n> diamond".
#include "platform/scene/Ref.h"
#include "progression/Collectable.h"

namespace fs {

class Diamond : public Collectable {
 public:
  // ---- designer fields
  Ref<Transform> diamondModel;
  int valueDiamond = 1;
  int fxScale = 1;

 protected:
  void StopAnimations() override;
  void OnCollected(PlayerTPS& player) override;
};

}  // namespace fs
