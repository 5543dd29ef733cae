/*
 * Prepares the materials tab each time it is enabled and handles selection inside it. OnEnable
 * settles the slot list, hands each slot a reference to this menu and then lets each set itself
 * up. Select moves the highlight to one slot and updates the texts and the 3D preview to match.
 */
#include "progression/MenuCollectables.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CollectableItemSlot.h"
#include "progression/CollectableManager.h"
#include "progression/ItemPreviewArea.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(MenuCollectables) {
  type.Base<OVBehaviour>()
      .Field("collectableItemSlots", &MenuCollectables::collectableItemSlots)
      .Field("tItemName", &MenuCollectables::tItemName)
      .Field("tDescription", &MenuCollectables::tDescription)
      .Field("itemPreviewArea", &MenuCollectables::itemPreviewArea);
}

void MenuCollectables::OnEnable() {
  // Empty references go first: a list holding nothing else then counts as empty and is filled from
  // the children, and the loops below can use each entry without a check.
  std::erase_if(collectableItemSlots, [](const Ref<CollectableItemSlot>& s) { return !s; });
  // `true` includes inactive children, so slots that are hidden at this moment are found as well.
  if (collectableItemSlots.empty())
    for (CollectableItemSlot* s : gameObject().GetComponentsInChildren<CollectableItemSlot>(true))
      collectableItemSlots.emplace_back(s);
  for (const Ref<CollectableItemSlot>& s : collectableItemSlots) {
    s->_menu = Ref<MenuCollectables>(this);
    ScreenKit::StopHighlight(s->iHighlight.Get());
    // A slot hidden earlier is switched back on once its material is held.
    if (s->collectableItem != CollectableItems::None && CollectableManager::GetCount(s->collectableItem) > 0)
      s->gameObject().SetActive(true);
  }
  for (const Ref<CollectableItemSlot>& s : collectableItemSlots) s->SetUpSlot();
}

void MenuCollectables::Select(CollectableItemSlot* slot) {
  if (!slot || slot->collectableItem == CollectableItems::None) return;
  ScreenKit::Sound("UI", "Click");
  // The whole list is cleared before one slot is lit, so at most one listed slot stays
  // highlighted. Entries are checked here because a slot may have gone since OnEnable.
  for (const Ref<CollectableItemSlot>& s : collectableItemSlots)
    if (s) ScreenKit::StopHighlight(s->iHighlight.Get());
  ScreenKit::HighLight(slot->iHighlight.Get(), true);
  const std::string name = ItemName(slot->collectableItem);
  ScreenKit::SetText(tItemName.Get(), name);
  if (!slot->description.empty()) ScreenKit::SetText(tDescription.Get(), slot->description);
  if (ItemPreviewArea* p = itemPreviewArea.Get()) p->LoadItem("Preview_" + name);
}

}  // namespace fs
