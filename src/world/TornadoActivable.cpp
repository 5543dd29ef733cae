/*
 * Runs the base interaction, then activates its direct children.
 */
#include "world/TornadoActivable.h"

#include <vector>

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(TornadoActivable) { type.Base<InteractableItem>(); }

void TornadoActivable::Interaction() {
  InteractableItem::Interaction();
  // The list is a copy, so a child that changes the hierarchy when activated cannot upset the
  // loop.
  const std::vector<Transform*> currents = transform().children();
  for (Transform* t : currents) t->gameObject().SetActive(true);
}

}  // namespace fs
