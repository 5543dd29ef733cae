/*
 * Fills one cost row from a requirement line. SetUpRequirementSlot copies the line, asks Held for
 * the player's stock, derives `canBuy` and then writes whichever of the three widgets are set. The
 * numbers are a snapshot: a later change in stock shows only after another call. SpellSlot uses
 * Held too, so the rows and the upgrade button count from the same source.
 */
#include "elements/SpellRequirementRow.h"

#include "core/Game.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/VfxManager.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"

namespace fs {

FS_COMPONENT(SpellRequirementRow) {
  type.Base<OVBehaviour>()
      .Field("icon", &SpellRequirementRow::icon)
      .Field("count", &SpellRequirementRow::count)
      .Field("itemName", &SpellRequirementRow::itemName);
}

namespace {
// The icons of the cost lines are drawn shapes: each item keeps one colour (coins gold, gems violet).
Color ItemColor(CollectableItems item) {
  switch (item) {
    case CollectableItems::Copper: return {0.85f, 0.50f, 0.25f, 1.f};
    case CollectableItems::Iron: return {0.66f, 0.70f, 0.76f, 1.f};
    case CollectableItems::Gold: return {0.95f, 0.76f, 0.19f, 1.f};
    case CollectableItems::Gear: return {0.55f, 0.58f, 0.62f, 1.f};
    case CollectableItems::Wire: return {0.36f, 0.62f, 0.95f, 1.f};
    case CollectableItems::Mushroom: return {0.86f, 0.30f, 0.28f, 1.f};
    case CollectableItems::Meat: return {0.72f, 0.36f, 0.36f, 1.f};
    case CollectableItems::Herb: return {0.40f, 0.76f, 0.40f, 1.f};
    case CollectableItems::Special: return {0.63f, 0.44f, 1.f, 1.f};
    case CollectableItems::Coin: return {1.f, 0.84f, 0.25f, 1.f};
    case CollectableItems::Gem: return {0.75f, 0.30f, 0.88f, 1.f};
    // Items without a colour of their own, None among them, are drawn white.
    default: return Color::White();
  }
}
}  // namespace

int SpellRequirementRow::Held(CollectableItems item) {
  if (item == CollectableItems::Coin || item == CollectableItems::Gem) {
    MoneyManager* m = MoneyManager::Instance.Get();
    // Without a wallet the player counts as holding nothing, so a line that costs something cannot
    // be bought.
    if (!m) return 0;
    return item == CollectableItems::Coin ? m->playerCoins : m->playerGems;
  }
  return CollectableManager::GetCount(item);
}

void SpellRequirementRow::SetUpRequirementSlot(const RequieredMaterials& requieredMaterials) {
  line = requieredMaterials;
  held = Held(line.item);
  // Holding 8 of 10 gives false and 10 of 10 gives true. A cost of 0 can always be met, a negative
  // one never.
  canBuy = line.neededCount >= 0 && held >= line.neededCount;
  const std::string name = ItemName(line.item);
  if (Image* i = icon.Get()) {
    Game* g = game();
    VfxManager* v = g ? g->vfxManager.Get() : nullptr;
    const std::string sprite = v ? v->GetSprite(name) : std::string();
    i->SetSprite(sprite);
    // Set even when no VfxManager supplied a sprite name, so the item can still be told by its
    // colour.
    i->SetColor(ItemColor(line.item));
  }
  if (Text* t = count.Get()) {
    t->SetText(std::to_string(held) + " / " + std::to_string(line.neededCount));
    t->SetColor(canBuy ? Color::White() : Color{1.f, 0.42f, 0.38f, 1.f});
  }
  if (Text* t = itemName.Get()) t->SetText(name);
}

}  // namespace fs
