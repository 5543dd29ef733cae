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

int SpellRequirementRow::Held(CollectableItems item) {
  if (item == CollectableItems::Coin || item == CollectableItems::Gem) {
    MoneyManager* m = MoneyManager::Instance.Get();
    if (!m) return 0;
    return item == CollectableItems::Coin ? m->playerCoins : m->playerGems;
  }
  return CollectableManager::GetCount(item);
}

void SpellRequirementRow::SetUpRequirementSlot(const RequieredMaterials& requieredMaterials) {
  line = requieredMaterials;
  held = Held(line.item);
  canBuy = line.neededCount >= 0 && held >= line.neededCount;
  const std::string name = ItemName(line.item);
  if (Image* i = icon.Get()) {
    Game* g = game();
    VfxManager* v = g ? g->vfxManager.Get() : nullptr;
    const std::string sprite = v ? v->GetSprite(name) : std::string();
    i->SetSprite(sprite);
  }
  if (Text* t = count.Get()) {
    t->SetText(std::to_string(held) + " / " + std::to_string(line.neededCount));
    t->SetColor(canBuy ? Color::White() : Color{1.f, 0.42f, 0.38f, 1.f});
  }
  if (Text* t = itemName.Get()) t->SetText(name);
}

}  // namespace fs
