#pragma once
// ButtonManagerTPS: the action buttons of the in-play HUD (single instance).
#include "core/OVBehaviour.h"

namespace fs {

class Button;

class ButtonManagerTPS : public OVBehaviour {
 public:
  static inline Ref<ButtonManagerTPS> Instance;

  // ---- designer fields
  Ref<Button> bHub;  // back to the hub (after a rewarded video)

  // ---- life cycle
  void Awake() override;

  // ---- buttons
  void SetHubUsable(bool usable);
};

}  // namespace fs
