/*
 * Rebuilds the doubled-loot panel from the current map's tallies each time it is enabled. The
 * material names are first folded into materialRewards, then old lines are destroyed, and one copy
 * of the template is made per material. The first two children of slotsParent are permanent lines
 * for coins and gems; they are reused and hidden rather than destroyed.
 */
#include "progression/DoubleReward.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Map.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progression/ChestRewardSlot.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(DoubleReward) {
  type.Base<OVBehaviour>()
      .Field("slot", &DoubleReward::slot)
      .Field("slotsParent", &DoubleReward::slotsParent)
      .Operation("ClaimRewards", &DoubleReward::ClaimRewards);
}

void DoubleReward::OnEnable() {
  Game* g = game();
  const Map* m = g ? g->map.Get() : nullptr;
  SetUpSlots(m ? m->doubleMoney : 0, m ? m->doubleGems : 0);
}

void DoubleReward::SetUpSlots(int coinReward, int gemReward) {
  Game* g = game();
  const Map* m = g ? g->map.Get() : nullptr;
  // The list outlives a showing, so without this clear a second one would add to the old counts.
  materialRewards.clear();
  if (m)
    for (const std::string& id : m->_doubleItem) {
      // Names that match no material come back as None and are skipped. Copper, Iron, Copper
      // becomes Copper 2, Iron 1.
      const CollectableItems item = ItemFromName(id);
      if (item == CollectableItems::None || item == CollectableItems::Special) continue;
      auto at = std::find_if(materialRewards.begin(), materialRewards.end(),
                             [&](const RequieredMaterials& r) { return r.item == item; });
      if (at == materialRewards.end())
        materialRewards.push_back({item, 1});
      else
        at->neededCount = SaturatingAdd(at->neededCount, 1);
    }
  Transform* parent = slotsParent.Get();
  // The totals are already in materialRewards at this point, so they are available even without a
  // parent to draw into.
  if (!parent) return;
  // Going from the last child down keeps the remaining indices valid while children are removed.
  // The template in slot must not be one of these children, as it is copied below.
  for (int i = parent->childCount() - 1; i >= 2; --i) world().Destroy(&parent->GetChild(i)->gameObject());
  // Gives null when the parent has too few children or the child has no ChestRewardSlot, so a
  // short layout is tolerated.
  auto line = [&](int index) -> ChestRewardSlot* {
    if (index >= parent->childCount()) return nullptr;
    GameObject& o = parent->GetChild(index)->gameObject();
    return o.GetComponent<ChestRewardSlot>();
  };
  // An earlier showing may have hidden either line for a 0 reward, so both start visible and are
  // hidden again at the end if needed.
  for (int i = 0; i < std::min(2, parent->childCount()); ++i) parent->GetChild(i)->gameObject().SetActive(true);
  if (const GameObject* t = slot.Get())
    for (const RequieredMaterials& r : materialRewards)
      if (GameObject* copy = world().Instantiate(*t, parent)) {
        copy->SetActive(true);
        if (ChestRewardSlot* s = copy->GetComponent<ChestRewardSlot>()) {
          s->SetUp(r.neededCount, ScreenKit::Sprite(ItemName(r.item)));
          s->Tint(ScreenKit::ItemColor(r.item));
        }
      }
  if (ChestRewardSlot* s = line(0)) s->SetUp(coinReward, ScreenKit::Sprite("Coin"));
  if (ChestRewardSlot* s = line(1)) s->SetUp(gemReward, ScreenKit::Sprite("Gem"));
  if (coinReward == 0 && parent->childCount() > 0) parent->GetChild(0)->gameObject().SetActive(false);
  if (gemReward == 0 && parent->childCount() > 1) parent->GetChild(1)->gameObject().SetActive(false);
}

}  // namespace fs
