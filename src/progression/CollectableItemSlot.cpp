/*
 * Shows one material's stored count and sprite, and passes a click on this slot to the menu held
 * in _menu.
 */
#include "progression/CollectableItemSlot.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CollectableManager.h"
#include "progression/MenuCollectables.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(CollectableItemSlot) {
  type.Base<OVBehaviour>()
      .Field("collectableItem", &CollectableItemSlot::collectableItem)
      .Field("description", &CollectableItemSlot::description)
      .Field("bSlot", &CollectableItemSlot::bSlot)
      .Field("tItemCount", &CollectableItemSlot::tItemCount)
      .Field("icon", &CollectableItemSlot::icon)
      .Field("iHighlight", &CollectableItemSlot::iHighlight);
}

void CollectableItemSlot::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bSlot.Get())
    b->onClick.AddListener(this, [this] {
      // _menu is read at click time, not captured here, so it may be set after Awake; while it is
      // unset a click does nothing.
      if (MenuCollectables* m = _menu.Get()) m->Select(this);
    });
}

void CollectableItemSlot::SetUpSlot() {
  if (collectableItem == CollectableItems::None) return;
  const int count = CollectableManager::GetCount(collectableItem);
  // Nothing here switches the object on again: a slot hidden at 0 stays inactive until a caller
  // activates it, even if the count has since risen.
  if (count <= 0) {
    gameObject().SetActive(false);
    return;
  }
  const std::string sprite = ScreenKit::Sprite(ItemName(collectableItem));
  if (Image* i = icon.Get(); i && !sprite.empty()) i->SetSprite(sprite);
  ScreenKit::SetText(tItemCount.Get(), std::to_string(count));
}

}  // namespace fs
