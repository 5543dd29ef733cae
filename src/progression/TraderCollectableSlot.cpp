/*
 * Links one shop entry to the shop that owns it. A click is passed to MenuTraderShop::Select
 * through _menuTrader, and HighLight goes back through the same reference to clear the other
 * entries before lighting its own. Until that reference is set, clicks do nothing.
 */
#include "progression/TraderCollectableSlot.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/MenuTraderShop.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(TraderCollectableSlot) {
  type.Base<OVBehaviour>()
      .Field("collectableItem", &TraderCollectableSlot::collectableItem)
      .Field("description", &TraderCollectableSlot::description)
      .Field("bSlot", &TraderCollectableSlot::bSlot)
      .Field("icon", &TraderCollectableSlot::icon)
      .Field("iHighlight", &TraderCollectableSlot::iHighlight)
      .Field("price", &TraderCollectableSlot::price);
}

void TraderCollectableSlot::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bSlot.Get())
    b->onClick.AddListener(this, [this] {
      if (MenuTraderShop* m = _menuTrader.Get()) m->Select(this);
    });
}

void TraderCollectableSlot::SetUpSlot() {
  // An empty slot has no material name to look a sprite up by.
  if (collectableItem == CollectableItems::None) return;
  const std::string sprite = ScreenKit::Sprite(ItemName(collectableItem));
  // A missing sprite comes back as an empty string; the icon then keeps the picture it has.
  if (Image* i = icon.Get(); i && !sprite.empty()) i->SetSprite(sprite);
}

void TraderCollectableSlot::HighLight() {
  // The order matters: stopping all highlights after starting this one would put it out as well.
  if (MenuTraderShop* m = _menuTrader.Get()) m->StopAllHighlights();
  // The true selects the unscaled highlight, which does not depend on the game's time scale.
  ScreenKit::HighLight(iHighlight.Get(), true);
}

void TraderCollectableSlot::StopHighlight() { ScreenKit::StopHighlight(iHighlight.Get()); }

}  // namespace fs
