#pragma once
// CollectableManager: the player's materials and crafted weapons (single instance,
// CollectableManager::Instance). Counts live only in the store ("Item_" + name, "Consumable_" + name,
// "Consumable_Level_" + name); every test reads the store afresh.
// - Costs are paid all or nothing: TryPay sums the lines per identifier, tests every sum, and only
//   then pays every line, in one store transaction with whatever the payment buys. Counts never go
//   below 0 and saturate at the largest int.
// - Coin lines are paid from the wallet (MoneyManager). Gem lines read the separate "Item_Gem" pool,
//   except in spell costs, which pay gems from the wallet.
#include <string>
#include <string_view>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/scene/Ref.h"
#include "progression/CollectableItems.h"

namespace fs {

class ProgressBatch;

class CollectableManager : public OVBehaviour {
 public:
  static inline Ref<CollectableManager> Instance;
  static constexpr int kPickupLayer = 10;  // the pickups' layer; pickups ignore each other

  // Where a Gem line of a cost is paid from.
  enum class GemPool { StoredItem, Wallet };

  // ---- state
  std::vector<std::string> itemId{"No", "Co", "Ir", "Go", "Ge", "Wi", "Mu", "Me", "He", "in"};

  // ---- life cycle
  void Awake() override;  // the single-instance rule; pickups stop colliding with pickups

  // ---- identifiers
  // Coin for "in", the list index for another code of the list; None (with a log line) otherwise.
  CollectableItems GetItemFromId(const std::string& id) const;

  // ---- counts
  // "Item_" + name += count (saturating; a negative count is refused with a warning). doubleIt (world
  // pickups) also tallies the material on the current map, except Special.
  void SaveItem(CollectableItems item, int count, bool doubleIt, ProgressBatch* batch = nullptr);
  bool ItemExist(CollectableItems item, int amount) const;  // stored count >= amount
  void UseItem(CollectableItems item, int count);
  static int GetCount(CollectableItems item);  // the stored count ("Item_" + name)

  // ---- costs
  // Every line met, in order; the first material line short logs its shortfall. Coin lines test the
  // wallet (silently), Gem lines the "Item_Gem" pool.
  bool CheckItemsExist(const RequirementList& list) const;
  // Pays the whole cost or nothing; true when paid. With a batch, the payment joins it and the caller
  // commits; without one it is committed here.
  bool TryPay(const RequirementList& cost, GemPool gems = GemPool::StoredItem, ProgressBatch* batch = nullptr);
  // Pays the crafting cost, then the weapon is owned (+1 crafted, level + 1), all in one transaction.
  bool CraftItem(const std::string& craftedItemName, const RequirementList& cost);
  // Pays a weapon upgrade cost; with a weapon name its stored level rises by 1 in the same transaction.
  bool PayUpgrade(const RequirementList& cost, std::string_view weapon = {});
  // Pays a spell upgrade cost (gems from the wallet); with a level key (stored as written) the level
  // rises by 1 in the same transaction.
  bool UpgradeSpell(const RequirementList& cost, std::string_view levelKey = {});

 private:
  // Lines summed per identifier, in the order each first appears; false (with a warning) on a
  // negative line.
  static bool Sum(const RequirementList& cost, RequirementList& summed);
  bool Met(const RequieredMaterials& line, GemPool gems, bool logShortfall) const;
};

}  // namespace fs
