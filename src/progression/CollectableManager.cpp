/*
 * Reads, adds and spends the stored material counts, and settles costs for crafting, weapon
 * upgrades and spell upgrades. The three purchase methods share one path: TryPay sums the cost
 * lines, tests each sum through Met, and writes the new balances into a ProgressBatch. The caller
 * then adds what was bought to that batch and commits it. Counts are not cached here, so GetCount
 * reads the store on each call and does not see values still waiting in a batch.
 */
#include "progression/CollectableManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "platform/physics/Physics.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/storage/KeyValueStore.h"
#include "presentation/SoundManager.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "quests/QuestManager.h"

namespace fs {

FS_COMPONENT(CollectableManager) { type.Base<OVBehaviour>(); }

namespace {

// A gain above this is still saved in full; only the tally is cut. Saving 2500 units adds 2500 to
// the count but 1000 entries to the tally.
constexpr int kMostTallied = 1000;  // entries one gain adds to the map's doubling tally at most

std::string ItemKey(CollectableItems item) { return "Item_" + ItemName(item); }

}  // namespace

void CollectableManager::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
  // Pickups lying together neither push each other away nor pair up in contacts.
  Physics::IgnoreLayerCollision(kPickupLayer, kPickupLayer);
}

CollectableItems CollectableManager::GetItemFromId(const std::string& id) const {
  auto at = std::find(itemId.begin(), itemId.end(), id);
  if (at == itemId.end()) {
    Log::Info("Unknown material id \"" + id + "\"");
    return CollectableItems::None;
  }
  // "in" sits at index 9 of the list, which as an enum value is Special, so it must be handled
  // before the index is cast. The other codes sit at their own enum value, for example "Ir" at 2
  // for Iron.
  if (id == "in") return CollectableItems::Coin;
  return static_cast<CollectableItems>(at - itemId.begin());
}

int CollectableManager::GetCount(CollectableItems item) {
  DataManager* data = dataManager();
  return data ? std::max(0, data->GetInt(ItemKey(item), 0)) : 0;
}

void CollectableManager::SaveItem(CollectableItems item, int count, bool doubleIt, ProgressBatch* batch) {
  if (count < 0) {
    Log::Warning(name() + ": SaveItem refused a negative count (" + std::to_string(count) + " " + ItemName(item) + ")");
    return;
  }
  // The base is the stored count, not a value already waiting in the batch, so one batch should
  // take a given material only once.
  const int now = SaturatingAdd(GetCount(item), count);
  if (batch) {
    batch->SetInt(ItemKey(item), now);
  } else if (DataManager* data = dataManager()) {
    data->SetInt(ItemKey(item), now);
  }
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->PlayOneAudioSource("Environment", "GetItemMaterial", 1.f, 1.f);
  // One entry is pushed per unit, not per pickup, because DoubleReward counts repeated names to
  // get the quantity.
  if (doubleIt && item != CollectableItems::Special)
    if (Game* g = game())
      if (Map* m = g->map.Get())
        for (int i = 0; i < std::min(count, kMostTallied); ++i) m->_doubleItem.push_back(ItemName(item));
  if (QuestManager* quests = QuestManager::Instance.Get())
    if (quests->HasQuest()) quests->CheckQuestStatus();
}

bool CollectableManager::ItemExist(CollectableItems item, int amount) const { return GetCount(item) >= amount; }

void CollectableManager::UseItem(CollectableItems item, int count) {
  if (count < 0) {
    Log::Warning(name() + ": UseItem refused a negative count (" + std::to_string(count) + ")");
    return;
  }
  // A shortfall leaves the stored count untouched, which also keeps the subtraction below from
  // going under 0.
  if (!ItemExist(item, count)) {
    Log::Info("You dont have enough [ " + ItemName(item) + " ] !!");
    return;
  }
  if (DataManager* data = dataManager()) data->SetInt(ItemKey(item), GetCount(item) - count);
}

// Coins are tested against the wallet for either pool; a Gem line goes there only with
// GemPool::Wallet and otherwise falls through to the stored count. Without a MoneyManager, wallet
// lines count as not met.
bool CollectableManager::Met(const RequieredMaterials& line, GemPool gems, bool logShortfall) const {
  MoneyManager* money = MoneyManager::Instance.Get();
  if (line.item == CollectableItems::Coin) return money && money->CanBuyWithCoins(line.neededCount);
  if (line.item == CollectableItems::Gem && gems == GemPool::Wallet)
    return money && money->CanBuyWithGems(line.neededCount);
  const int held = GetCount(line.item);
  if (held >= line.neededCount) return true;
  // The difference is taken in 64 bits so it cannot overflow: 2 held against 5 needed logs 3.
  if (logShortfall)
    Log::Info("You are [ " + std::to_string(std::abs(int64_t{held} - line.neededCount)) + " ] Short on " +
              ItemName(line.item) + "  !!");
  return false;
}

// Each line is tested alone, not summed: with 4 Copper held, two lines of 3 Copper both pass here,
// while TryPay tests their sum of 6 and refuses.
bool CollectableManager::CheckItemsExist(const RequirementList& list) const {
  for (const RequieredMaterials& line : list)
    if (!Met(line, GemPool::StoredItem, true)) return false;
  return true;
}

// Summing is needed because balances are written as final values and a batch keeps only the last
// write to a key. With 10 Copper held, separate lines of 2 and 3 would write 8 and then 7; the
// summed line of 5 writes 5.
bool CollectableManager::Sum(const RequirementList& cost, RequirementList& summed) {
  for (const RequieredMaterials& line : cost) {
    if (line.neededCount < 0) {
      Log::Warning("A cost line of " + std::to_string(line.neededCount) + " " + ItemName(line.item) +
                   " is negative: the payment is refused");
      return false;
    }
    auto at =
        std::find_if(summed.begin(), summed.end(), [&](const RequieredMaterials& s) { return s.item == line.item; });
    if (at == summed.end())
      summed.push_back(line);
    else
      at->neededCount = SaturatingAdd(at->neededCount, line.neededCount);
  }
  return true;
}

bool CollectableManager::TryPay(const RequirementList& cost, GemPool gems, ProgressBatch* batch) {
  RequirementList summed;
  if (!Sum(cost, summed)) return false;
  // All sums are tested before the first write, so a refused cost leaves the caller's batch as it
  // was.
  for (const RequieredMaterials& line : summed)
    if (!Met(line, gems, true)) return false;
  ProgressBatch own;
  ProgressBatch* into = batch ? batch : &own;
  MoneyManager* money = MoneyManager::Instance.Get();
  for (const RequieredMaterials& line : summed) {
    if (line.neededCount == 0) continue;
    // Met has already refused wallet lines when there is no MoneyManager, so money is not null in
    // the two wallet branches.
    if (line.item == CollectableItems::Coin) {
      money->PayCoins(line.neededCount, into);
    } else if (line.item == CollectableItems::Gem && gems == GemPool::Wallet) {
      money->PayGems(line.neededCount, into);
    } else {
      // The result stays at 0 or above because Met has just tested this same sum against the
      // stored count.
      into->SetInt(ItemKey(line.item), GetCount(line.item) - line.neededCount);
    }
  }
  // A cost that is empty or made up of zero lines writes nothing and still counts as paid.
  if (!batch && !own.empty()) own.Commit();
  return true;
}

bool CollectableManager::CraftItem(const std::string& craftedItemName, const RequirementList& cost) {
  ProgressBatch batch;
  if (!TryPay(cost, GemPool::StoredItem, &batch)) return false;
  DataManager* data = dataManager();
  if (!data) return true;
  batch.SetInt("Consumable_" + craftedItemName, SaturatingAdd(data->GetConsumableCount(craftedItemName), 1));
  // A weapon whose level reads -1 goes to level 0 here; any lower value is also raised to 0.
  batch.SetInt("Consumable_Level_" + craftedItemName, std::max(0, data->GetConsumableLevel(craftedItemName) + 1));
  batch.Commit();
  return true;
}

bool CollectableManager::PayUpgrade(const RequirementList& cost, std::string_view weapon) {
  ProgressBatch batch;
  if (!TryPay(cost, GemPool::StoredItem, &batch)) return false;
  DataManager* data = dataManager();
  // Without a weapon name only the cost is paid and no level changes.
  if (data && !weapon.empty())
    batch.SetInt("Consumable_Level_" + std::string(weapon), SaturatingAdd(data->GetConsumableLevel(weapon), 1));
  batch.Commit();
  return true;
}

bool CollectableManager::UpgradeSpell(const RequirementList& cost, std::string_view levelKey) {
  ProgressBatch batch;
  if (!TryPay(cost, GemPool::Wallet, &batch)) return false;
  DataManager* data = dataManager();
  // The level is read straight from the store and written with SetRawInt, so both sides use
  // levelKey unchanged. SetInt would pass it through DataManager::GetKey and could write to a
  // different key than the one read.
  if (data && !levelKey.empty()) batch.SetRawInt(levelKey, SaturatingAdd(data->store().GetInt(levelKey, 0), 1));
  batch.Commit();
  return true;
}

}  // namespace fs
