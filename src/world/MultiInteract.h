#pragma once
// MultiInteract: a counter of interactions. From the `activationNumber`-th interaction on, every
// interaction interacts `itemToActivate` and then raises the counter's own `activated` (and its
// camera shot). It never resets: a door behind three slabs opens on the third, and a fourth
// interaction fires again.
#include "world/InteractableItem.h"

namespace fs {

class MultiInteract : public InteractableItem {
 public:
  // ---- designer fields
  Ref<InteractableItem> itemToActivate;
  int activationNumber = 1;

  // ---- state
  int currentActivation = 0;

  void Interaction() override;
};

}  // namespace fs
