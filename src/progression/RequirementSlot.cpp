/*
 * Fills one cost line with icon, tint and amount, then colours the amount by whether the player
 * holds enough. The result is a snapshot: it changes only when the line is set up again.
 */
#include "progression/RequirementSlot.h"

#include "platform/resources/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(RequirementSlot) {
  type.Base<OVBehaviour>().Field("icon", &RequirementSlot::icon).Field("tAmount", &RequirementSlot::tAmount);
}

void RequirementSlot::SetUpRequirementSlot(const RequieredMaterials& line) {
  const std::string sprite = ScreenKit::Sprite(ItemName(line.item));
  if (Image* i = icon.Get()) {
    // With no sprite found, the icon keeps the one it has and only takes the item's colour.
    if (!sprite.empty()) i->SetSprite(sprite);
    i->SetColor(ScreenKit::ItemColor(line.item));
  }
  ScreenKit::SetText(tAmount.Get(), std::to_string(line.neededCount));
  SetUpColor(line);
}

// Coins and gems are checked with MoneyManager, other items by their collected count. Needing 3
// and holding 2 gives red, holding 3 gives green. Without a MoneyManager, coin and gem lines count
// as not affordable.
void RequirementSlot::SetUpColor(const RequieredMaterials& line) {
  const MoneyManager* money = MoneyManager::Instance.Get();
  if (line.item == CollectableItems::Coin)
    canBuy = money && money->CanBuyWithCoins(line.neededCount);
  else if (line.item == CollectableItems::Gem)
    canBuy = money && money->CanBuyWithGems(line.neededCount);
  else
    canBuy = CollectableManager::GetCount(line.item) >= line.neededCount;
  if (Text* t = tAmount.Get()) t->SetColor(canBuy ? Color{0.f, 1.f, 0.f, 1.f} : Color{1.f, 0.f, 0.f, 1.f});
}

}  // namespace fs
