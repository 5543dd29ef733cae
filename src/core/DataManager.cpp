/*
 * Keeps the player's progress as named values in the device store, reached through the typed
 * access layer. Getters supply the default for a missing key, and setters go straight to the
 * store. Family keys are built from a fixed prefix and an identifier, so reads and writes must use
 * the same prefix to meet. Pausing, quitting and an explicit save share one path that notifies
 * listeners before forcing the store to disk.
 */
#include "core/DataManager.h"

#include <limits>
#include <vector>

#include "core/OVDataManager.h"
#include "platform/resources/Registry.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {

FS_COMPONENT(DataManager) { type.Base<OVBehaviour>(); }

namespace {

// Appends by hand because string_view has no + operator in older standards; the stored key still
// gains its version suffix later.
std::string Concat(std::string_view a, std::string_view b) {
  std::string s;
  s.reserve(a.size() + b.size());
  return s.append(a).append(b);
}

// +1 that stays at the largest int instead of overflowing on a tampered value.
int Increment(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }

}  // namespace

// ---- life cycle

void DataManager::Awake() {
  OVBehaviour::Awake();
  // Registers this instance as the one that dataManager() hands to other code, such as the weapon
  // stat lookup.
  SetDataManager(this);
}

void DataManager::RaiseSaveAndSync() {
  // Listeners write their last values first; the checkpoint then takes them along.
  onSave.Invoke();
  ForceSave();
}

void DataManager::OnApplicationPause(bool paused) {
  // Acts when the app goes into the pause, not when it resumes.
  if (paused) RaiseSaveAndSync();
}

void DataManager::OnApplicationQuit() {
  // Must come before the base class's quit handling, so that listeners can still write.
  RaiseSaveAndSync();
  ADataManager::OnApplicationQuit();
}

void DataManager::Save() { RaiseSaveAndSync(); }

// ---- level and position

int DataManager::GetLevel() const { return GetInt(LEVEL, DEFAULT_LEVEL); }

int DataManager::NextLevel() {
  // Counts on from the default level when none is stored. At the largest int the level stays put.
  int level = Increment(GetLevel());
  SetInt(LEVEL, level);
  return level;
}

std::string DataManager::GetCurrentZone() const { return GetString(ZONE, ""); }
void DataManager::SetCurrentZone(std::string_view zone) { SetString(ZONE, zone); }
int DataManager::GetCurrentMap() const { return GetInt(MAP, 0); }
void DataManager::SetCurrentMap(int mapNB) { SetInt(MAP, mapNB); }
int DataManager::GetCurrentPortal() const { return GetInt(PORTAL, 0); }
void DataManager::SetCurrentPortal(int portalNB) { SetInt(PORTAL, portalNB); }
void DataManager::SetCurrentPosition(std::string_view zone, int mapNB, int portalNB) {
  // Writes zone, map and portal in one call, so the three parts of a position go in together.
  // SetMany works on the raw store, so the keys have to pass through GetKey here or the getters
  // would not find them.
  store().SetMany(
      {{GetKey(ZONE), std::string(zone)}, {GetKey(MAP), int32_t{mapNB}}, {GetKey(PORTAL), int32_t{portalNB}}});
}
// The portal's ID is the key itself, with no family prefix. It must differ from the other keys,
// including the quest requirement names, which are stored the same way.
bool DataManager::GetDataUnlock(std::string_view IDPortal) const { return GetBool(IDPortal, false); }
void DataManager::SetDataUnlock(std::string_view IDPortal) { SetBool(IDPortal, true); }

// ---- money

int DataManager::GetPlayerCoins() const { return GetInt(PLAYERCOINS, 0); }
void DataManager::SetPlayerCoins(int amount) { SetInt(PLAYERCOINS, amount); }
int DataManager::GetPlayerGems() const { return GetInt(PLAYERGEMS, 0); }
void DataManager::SetPlayerGems(int amount) { SetInt(PLAYERGEMS, amount); }

// ---- elements, materials and consumables

bool DataManager::GetElementUnlock(std::string_view element) const {
  // For the element "Fire" the stored key is "Element_Fire1".
  return GetBool(Concat("Element_", element), false);
}
void DataManager::SetElementUnlocked(std::string_view element) { SetBool(Concat("Element_", element), true); }
int DataManager::GetItemCount(std::string_view item) const { return GetInt(Concat("Item_", item), 0); }
void DataManager::SetItemCount(std::string_view item, int amount) { SetInt(Concat("Item_", item), amount); }
int DataManager::GetConsumableCount(std::string_view c) const { return GetInt(Concat("Consumable_", c), 0); }
void DataManager::SetConsumableCount(std::string_view c, int amount) { SetInt(Concat("Consumable_", c), amount); }
// The default -1 means not owned, which keeps it distinct from level 0, an owned weapon without
// upgrades.
int DataManager::GetConsumableLevel(std::string_view c) const { return GetInt(Concat("Consumable_Level_", c), -1); }

// The first call takes a missing entry from -1 to 0, so it grants the item; later calls upgrade
// it. No top level is enforced here; a weapon past level 3 simply has no next cost.
void DataManager::IncreaseConsumableLevel(std::string_view c) {
  SetInt(Concat("Consumable_Level_", c), Increment(GetConsumableLevel(c)));
}

std::string DataManager::GetEquipedWeapon() const { return GetString(PLAYERWEAPON, DEFAULT_WEAPON); }
void DataManager::SetEquipedWeapon(std::string_view name) { SetString(PLAYERWEAPON, name); }

// ---- quests

int DataManager::GetQuestSpecialRequirement(std::string_view r) const { return GetInt(r, 0); }
void DataManager::IncreaseQuestSpecialRequirement(std::string_view r) {
  // A requirement that was never stored counts from 0, so the first call stores 1.
  SetInt(r, Increment(GetQuestSpecialRequirement(r)));
}
void DataManager::SetQuestSpecialRequirement(std::string_view r, int amount) { SetInt(r, amount); }
std::string DataManager::GetCurrentQuest() const { return GetString(CURRENTQUEST, ""); }
void DataManager::SetCurrentQuest(std::string_view name) { SetString(CURRENTQUEST, name); }

QuestStatus DataManager::GetQuestStatus(std::string_view questID) const {
  const std::string key = Concat("Queststatus_", questID);
  int v = GetInt(key, static_cast<int>(QuestStatus::NotStarted));
  // The range test must precede the cast and relies on NotStarted being the lowest status and
  // Claimed the highest. A bad number is only read as NotStarted; the stored value stays as it is.
  if (v < static_cast<int>(QuestStatus::NotStarted) || v > static_cast<int>(QuestStatus::Claimed)) {
    Log::Warning("DataManager: \"" + GetKey(key) + "\" holds " + std::to_string(v) +
                 ", which is no quest status; read as NotStarted");
    return QuestStatus::NotStarted;
  }
  return static_cast<QuestStatus>(v);
}

void DataManager::SetQuestStatus(std::string_view questID, QuestStatus status) {
  SetInt(Concat("Queststatus_", questID), static_cast<int>(status));
}

// ---- lucky spin

bool DataManager::IsFreeLuckySpinAvailable() const { return GetBool(LUCKYSPIN, true); }
// A missing entry reads as available, so a new player has the free spin until false is stored
// here.
void DataManager::SetFreeLuckySpinAvailability(bool available) { SetBool(LUCKYSPIN, available); }

// ---- tools

int DataManager::ResetProgress(KeyValueStore& store) {
  // Both stores use prefix "" and version 1. The publisher's own keys are kept in both forms: raw
  // and through its access layer.
  std::vector<std::string> keep;
  // Settings keys are kept in their suffixed form only; publisher keys below are kept both bare
  // and suffixed.
  for (std::string_view k : OVDataManager::SETTINGS_KEYS) keep.push_back(ComposeKey("", k, 1));
  for (std::string_view k : OVDataManager::PUBLISHER_KEYS) {
    keep.emplace_back(k);
    keep.push_back(ComposeKey("", k, 1));
  }
  // Compares whole stored keys, so a progress key that merely begins like a kept one is still
  // removed.
  int removed = store.DeleteAllExcept([&](std::string_view key) {
    for (const std::string& k : keep)
      if (k == key) return true;
    return false;
  });
  // Forces the deletion to disk before the count is returned.
  store.ForceSave();
  return removed;
}

}  // namespace fs
