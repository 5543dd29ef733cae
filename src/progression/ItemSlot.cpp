/*
 * Fills and marks one weapon row. The row makes no decisions itself: a click is passed to the menu
 * in _menu, and the setup methods write what they are given into the row's texts, stars and cost
 * lines. Cost lines are rebuilt from a template on each call, so the method can be repeated
 * whenever the next cost changes.
 */
#include "progression/ItemSlot.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CraftableItem.h"
#include "progression/MenuItems.h"
#include "progression/RequirementSlot.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(ItemSlot) {
  type.Base<OVBehaviour>()
      .Field("itemName", &ItemSlot::itemName)
      .Field("itemDescription", &ItemSlot::itemDescription)
      .Field("requirementHolder", &ItemSlot::requirementHolder)
      .Field("iHighlight", &ItemSlot::iHighlight)
      .Field("bSlot", &ItemSlot::bSlot)
      .Field("starsHolder", &ItemSlot::starsHolder)
      .Field("stars", &ItemSlot::stars)
      .Field("equippedHolder", &ItemSlot::equippedHolder)
      .Field("requirementLine", &ItemSlot::requirementLine);
}

namespace {
const Color kStarLit{1.f, 0.82f, 0.2f, 1.f};
const Color kStarOff{0.25f, 0.25f, 0.3f, 1.f};
}  // namespace

void ItemSlot::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bSlot.Get())
    b->onClick.AddListener(this, [this] {
      // The menu is looked up at click time, so _menu may be assigned after Awake; until then
      // clicks do nothing.
      if (MenuItems* m = _menu.Get()) m->Select(this);
    });
}

void ItemSlot::SetUpGUIElements(CraftableItem* item) {
  _craftableItem = Ref<CraftableItem>(item);
  // Null clears the stored item but leaves the texts as they were.
  if (!item) return;
  ScreenKit::SetText(itemName.Get(), item->displayName);
  ScreenKit::SetText(itemDescription.Get(), item->description);
  // Stars stand for upgrade levels, so items that cannot be upgraded, and legendary ones, hide
  // them.
  ScreenKit::Show(starsHolder.Get(), item->isUpgradable && !item->isLegendary);
}

void ItemSlot::SetUpAllRequirementSlots(CraftableItem* item) {
  Transform* holder = requirementHolder.Get();
  if (!holder || !item) return;
  // Counting down keeps the remaining indexes valid even if a destroyed child leaves the holder at
  // once. Clearing comes before the template check, so without a template the holder ends up
  // empty.
  for (int i = holder->childCount() - 1; i >= 0; --i) world().Destroy(&holder->GetChild(i)->gameObject());
  const GameObject* line = requirementLine.Get();
  if (!line) return;
  for (const RequieredMaterials& cost : item->NextCost())
    if (GameObject* copy = world().Instantiate(*line, holder)) {
      copy->SetActive(true);
      if (RequirementSlot* r = copy->GetComponent<RequirementSlot>()) r->SetUpRequirementSlot(cost);
    }
}

void ItemSlot::SetUpStars(int level) {
  // Levels count from 0: level 0 lights the first star, level 2 lights stars 0, 1 and 2, and -1
  // lights none.
  for (size_t s = 0; s < stars.size(); ++s)
    if (Image* star = stars[s].Get()) star->SetColor(static_cast<int>(s) <= level ? kStarLit : kStarOff);
}

void ItemSlot::SetEquipped(bool on) { ScreenKit::Show(equippedHolder.Get(), on); }
void ItemSlot::HighLight() { ScreenKit::HighLight(iHighlight.Get(), true); }
void ItemSlot::StopHighlight() { ScreenKit::StopHighlight(iHighlight.Get()); }

}  // namespace fs
