#pragma once
// CamFocus: a camera shot armed in a trigger volume. The first time the player's body enters it,
// it runs the base interaction once (its `activated` and the shot of `itemToFocus` from `posCam`);
// later entries do nothing. Being an item, a slab or a counter can fire it too.
#include "world/InteractableItem.h"

namespace fs {

class CamFocus : public InteractableItem {
 public:
  // ---- state
  bool _once = false;

  // ---- physics
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
