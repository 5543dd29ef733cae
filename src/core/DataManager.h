#pragma once
// DataManager: the game's progress store, registered as DATAMANAGER. Every operation reads or writes
// the device store at once through the access layer (logical key + "1"); nothing is cached here.
// onSave is raised when the application goes to the background, when it quits and by Save(); after
// raising it the store is checkpointed and synced, so progress survives a power loss from then on.
#include <string>
#include <string_view>

#include "core/ADataManager.h"
#include "core/QuestStatus.h"
#include "platform/runtime/Event.h"

namespace fs {

class DataManager : public ADataManager {
 public:
  // ---- key constants (logical keys; stored with the suffix "1")
  static constexpr std::string_view LEVEL = "LEVEL";
  static constexpr std::string_view ZONE = "ZONE";
  static constexpr std::string_view PORTAL = "PORTAL";
  static constexpr std::string_view MAP = "MAP";
  static constexpr std::string_view PLAYERCOINS = "PLAYERCOINS";
  static constexpr std::string_view PLAYERGEMS = "PLAYERGEMS";
  static constexpr std::string_view PLAYERWEAPON = "PLAYERWEAPON";
  static constexpr std::string_view CURRENTQUEST = "CURRENTQUEST";
  static constexpr std::string_view LUCKYSPIN = "LUCKYSPIN";
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr std::string_view DEFAULT_WEAPON = "Fist";

  // ---- events
  Event<> onSave;  // the application pauses or quits, or Save() was called

  // ---- life cycle
  void Awake() override;                          // registers as DATAMANAGER
  void OnApplicationPause(bool paused) override;  // going to the background: onSave, then saves
  void OnApplicationQuit() override;              // onSave, saves, then isQuitting
  // Raises onSave, then checkpoints and syncs the store.
  void Save();

  // ---- level and position
  int GetLevel() const;                // "LEVEL", default DEFAULT_LEVEL
  int NextLevel();                     // stores level + 1 and returns it
  std::string GetCurrentZone() const;  // "ZONE", default ""
  void SetCurrentZone(std::string_view zone);
  int GetCurrentMap() const;  // "MAP", default 0
  void SetCurrentMap(int mapNB);
  int GetCurrentPortal() const;  // "PORTAL", default 0
  void SetCurrentPortal(int portalNB);
  // "ZONE", "MAP" and "PORTAL" in one store transaction: a kill never leaves half of a trip stored.
  void SetCurrentPosition(std::string_view zone, int mapNB, int portalNB);
  bool GetDataUnlock(std::string_view IDPortal) const;  // the given text, default false
  void SetDataUnlock(std::string_view IDPortal);        // always stores true

  // ---- money
  int GetPlayerCoins() const;  // "PLAYERCOINS", default 0
  void SetPlayerCoins(int amount);
  int GetPlayerGems() const;  // "PLAYERGEMS", default 0
  void SetPlayerGems(int amount);

  // ---- elements, materials and consumables
  bool GetElementUnlock(std::string_view element) const;  // "Element_" + element, default false
  void SetElementUnlocked(std::string_view element);      // stores true
  int GetItemCount(std::string_view item) const;          // "Item_" + item, default 0
  void SetItemCount(std::string_view item, int amount);
  int GetConsumableCount(std::string_view c) const;  // "Consumable_" + c, default 0
  void SetConsumableCount(std::string_view c, int amount);
  int GetConsumableLevel(std::string_view c) const;  // "Consumable_Level_" + c, default -1 (never crafted)
  void IncreaseConsumableLevel(std::string_view c);  // stores level + 1 (-1 becomes 0)
  std::string GetEquipedWeapon() const;              // "PLAYERWEAPON", default "Fist"
  void SetEquipedWeapon(std::string_view name);

  // ---- quests
  int GetQuestSpecialRequirement(std::string_view r) const;  // key r itself, default 0
  void IncreaseQuestSpecialRequirement(std::string_view r);  // stores value + 1
  void SetQuestSpecialRequirement(std::string_view r, int amount);
  std::string GetCurrentQuest() const;  // "CURRENTQUEST", default ""
  void SetCurrentQuest(std::string_view name);
  // "Queststatus_" + questID, default NotStarted; a stored number that is no status reads as
  // NotStarted with one warning.
  QuestStatus GetQuestStatus(std::string_view questID) const;
  void SetQuestStatus(std::string_view questID, QuestStatus status);

  // ---- lucky spin
  bool IsFreeLuckySpinAvailable() const;  // "LUCKYSPIN", default true
  void SetFreeLuckySpinAvailability(bool available);

  // ---- tools
  // Wipes the game's progress from `store`: every key except the player's settings and the
  // publisher layer's own keys, then saves. Returns how many keys went.
  static int ResetProgress(KeyValueStore& store);

 private:
  void RaiseSaveAndSync();
};

}  // namespace fs
