/*
 * Tracks one weapon's ownership and level from the store, shows them in its row, and decides
 * whether it may be crafted or upgraded. Craft and Upgrade check the rules here and leave payment
 * and storing to CollectableManager. Neither redraws the row: Update refreshes only the level
 * field, so a caller must run ReloadItem to show new costs, stars or the equipped mark.
 */
#include "progression/CraftableItem.h"

#include "combat/WeaponUpgradeManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "progression/CollectableManager.h"
#include "progression/ItemSlot.h"

namespace fs {

FS_COMPONENT(CraftableItem) {
  type.Base<OVBehaviour>()
      .Field("craftedItemName", &CraftableItem::craftedItemName)
      .Field("requieredMaterials", &CraftableItem::requieredMaterials)
      .Field("isUpgradable", &CraftableItem::isUpgradable)
      .Field("isLegendary", &CraftableItem::isLegendary)
      .Field("displayName", &CraftableItem::displayName)
      .Field("description", &CraftableItem::description)
      .Field("itemSlot", &CraftableItem::itemSlot);
}

void CraftableItem::Start() {
  if (!itemSlot) itemSlot = Ref<ItemSlot>(gameObject().GetComponent<ItemSlot>());
  if (ItemSlot* s = itemSlot.Get()) s->SetUpGUIElements(this);
  ReloadItem();
}

void CraftableItem::OnEnable() {
  // Without a row reference there is nothing to draw yet; Start looks the row up and reloads it
  // itself.
  if (itemSlot) ReloadItem();
}

void CraftableItem::Update() { level = StoredLevel(); }

// -1 stands for a weapon with no stored level, and is also returned when there is no DataManager.
int CraftableItem::StoredLevel() const {
  const DataManager* data = dataManager();
  return data ? data->GetInt("Consumable_Level_" + craftedItemName, -1) : -1;
}

bool CraftableItem::Owned() const {
  const DataManager* data = dataManager();
  return data && data->GetInt("Consumable_" + craftedItemName, 0) > 0;
}

bool CraftableItem::Equipped() const {
  const DataManager* data = dataManager();
  return data && data->GetEquipedWeapon() == craftedItemName;
}

// An empty list means there is nothing to buy, not that the purchase is free; Upgrade refuses it.
// That also covers a missing WeaponUpgradeManager.
RequirementList CraftableItem::NextCost() const {
  if (isLegendary) return {};
  if (!Owned()) return requieredMaterials;
  if (StoredLevel() >= kMaxLevel) return {};
  const WeaponUpgradeManager* w = WeaponUpgradeManager::Of(game());
  return w ? w->GetUpgradeRequiredMaterials(craftedItemName) : RequirementList{};
}

bool CraftableItem::CanUpgrade() const {
  // Level 3 still passes and becomes 4, the top level; at 4 the test fails.
  return !isLegendary && isUpgradable && Owned() && StoredLevel() <= kMaxLevel - 1;
}

void CraftableItem::ReloadItem() {
  level = StoredLevel();
  if (ItemSlot* s = itemSlot.Get()) {
    s->SetUpAllRequirementSlots(this);
    if (isUpgradable) {
      s->SetUpStars(level);
      s->SetEquipped(Owned() && Equipped());
    }
  }
}

bool CraftableItem::Craft() {
  // Owned weapons are refused because CraftItem does not check ownership: a second call would pay
  // again and raise both count and level.
  if (isLegendary || Owned()) return false;
  CollectableManager* items = CollectableManager::Instance.Get();
  return items && items->CraftItem(craftedItemName, requieredMaterials);
}

bool CraftableItem::Upgrade() {
  if (!CanUpgrade()) return false;
  // The cost is read before payment, while the stored level is still the one being upgraded from.
  const RequirementList cost = NextCost();
  if (cost.empty()) return false;  // a weapon without a readable upgrade cost is not upgraded for free
  CollectableManager* items = CollectableManager::Instance.Get();
  return items && items->PayUpgrade(cost, craftedItemName);
}

}  // namespace fs
