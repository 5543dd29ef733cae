/*
 * Counts its interactions and passes them on once the count reaches `activationNumber`.
 */
#include "world/MultiInteract.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(MultiInteract) {
  type.Base<InteractableItem>()
      .Field("itemToActivate", &MultiInteract::itemToActivate)
      .Field("activationNumber", &MultiInteract::activationNumber);
}

void MultiInteract::Interaction() {
  ++currentActivation;
  // With activationNumber 3, four calls leave currentActivation at 4 but the base `interactions`
  // at 2.
  if (currentActivation < activationNumber) return;
  if (InteractableItem* target = itemToActivate.Get()) target->Interaction();
  InteractableItem::Interaction();
}

}  // namespace fs
