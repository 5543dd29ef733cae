#include "world/CamFocus.h"

#include "combat/TriggerDamageApply.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(CamFocus) { type.Base<InteractableItem>(); }

void CamFocus::OnTriggerEnter(Collider& other) {
  // The registered player's own body only: corpses are tagged "Player" too.
  if (_once || !TriggerDamageApply::IsPlayerBody(other)) return;
  _once = true;
  Interaction();
}

}  // namespace fs
