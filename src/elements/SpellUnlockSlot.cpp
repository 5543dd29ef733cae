/*
 * Decides whether an element is available, by its default flag or a stored unlock, and switches
 * off its lock covers when it is; Refresh does not switch them on again.
 */
#include "elements/SpellUnlockSlot.h"

#include "core/DataManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(SpellUnlockSlot) {
  type.Base<OVBehaviour>()
      .Field("spellName", &SpellUnlockSlot::spellName)
      .Field("isDefault", &SpellUnlockSlot::isDefault)
      .Field("toDesactivate", &SpellUnlockSlot::toDesactivate);
}

bool SpellUnlockSlot::Available() const {
  if (isDefault) return true;
  DataManager* d = dataManager();
  // Without a data manager the element counts as locked.
  return d && d->GetElementUnlock(spellName);
}

void SpellUnlockSlot::Refresh() {
  if (!Available()) return;
  for (const Ref<GameObject>& r : toDesactivate)
    if (GameObject* g = r.Get()) g->SetActive(false);
}

}  // namespace fs
