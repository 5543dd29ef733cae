#pragma once
// CraftableItem: one craftable weapon of the item menu, with its crafting cost. Its row (`ItemSlot`)
// shows the name, the cost lines, the stored level as stars and the "equipped" mark. Crafting takes
// the weapon from count 0 and level -1 to count 1 and level 0; upgrades raise the level while it is
// 3 or less; every payment is all or nothing.
#include <string>

#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class ItemSlot;

class CraftableItem : public OVBehaviour {
 public:
  static constexpr int kMaxLevel = 4;

  // ---- designer fields
  std::string craftedItemName;
  RequirementList requieredMaterials;  // the crafting cost
  bool isUpgradable = true;
  bool isLegendary = false;
  std::string displayName;
  std::string description;
  Ref<ItemSlot> itemSlot;

  // ---- state
  int level = -1;  // mirror of the stored level

  void Start() override;     // registers with its row, which shows the name
  void OnEnable() override;  // ReloadItem
  void Update() override;    // the level mirror

  void ReloadItem();  // the row's cost lines, stars and equipped mark
  bool Owned() const;
  int StoredLevel() const;
  bool Equipped() const;
  // The cost the row shows and the menu pays next: crafting while not owned, else the upgrade from
  // the stored level (empty at the top level or for a legendary entry).
  RequirementList NextCost() const;
  bool CanUpgrade() const;  // owned, upgradable, level <= 3
  bool Craft();             // pays the crafting cost and owns the weapon; false when refused
  bool Upgrade();           // pays the upgrade and raises the level; false when refused
};

}  // namespace fs
