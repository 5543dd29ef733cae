#pragma once
// Chest: a world chest. The player opens it once with the interact button (some only after a rewarded
// video); it bursts into a ring of pickups of one kind (coins, gems, healing orbs or one material).
// - Its stored flag "Chest" + zone + map + chestID (chestID = its index among its siblings) is set
//   1.5 s after opening starts; an opened chest shows open on every later visit and stays shut to
//   interaction.
// - Pickups: minRandom <= n < maxRandom (n = minRandom when the range is empty), spawned 4 units above
//   the chest, kinematic, then jumping onto a ring of radius distanceFromChest, 3 units up (a single
//   pickup lands on the chest itself). Healing orbs from a chest heal 1 to 5.
// - A refused or failed video leaves the chest closed and interactable.
// The model opens by its animator's "Open" trigger, or, without an animator, by swinging its child
// "Lid" open.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/resources/Registry.h"
#include "platform/scene/Ref.h"
#include "progression/Coin.h"
#include "progression/CollectableItems.h"

namespace fs {

class Animator;
class Collectable;

enum class ChestType : int { money = 0, gems = 1, heal = 2, material = 3 };
enum class AdType : int { noAd = 0, rewardAd = 1 };

class Chest : public OVBehaviour {
 public:
  static constexpr float kFlagAfter = 1.5f, kLootAfter = 2.f, kSpreadAfter = 0.1f, kSpawnHeight = 4.f;
  static constexpr float kRingHeight = 3.f, kJumpPower = 0.5f, kJumpSeconds = 0.5f;

  // ---- designer fields
  AdType adType = AdType::noAd;
  float distanceFromChest = 5.f;
  ChestType chestType = ChestType::money;
  CollectableItems collectableType = CollectableItems::Copper;
  CoinType coinType = CoinType::MiniCoin;
  int minRandom = 3, maxRandom = 6;

  // ---- state
  std::string chestID;
  bool isInteractable = true;
  Ref<Animator> _animator;
  std::vector<Ref<Collectable>> _collectList;

  // ---- life cycle
  void Start() override;  // chestID, the animator, and the stored flag

  // ---- interaction
  void OnTriggerEnter(Collider& other) override;  // the player in reach: the interact button
  void OnTriggerExit(Collider& other) override;
  void Interract();

  // ---- the stored flag
  bool CheckChestUnlock(const std::string& id) const;
  void UnlockChest(const std::string& id);
  std::string FlagKey(const std::string& id) const;  // "Chest" + zone + map + id

  // The template the chest throws ("MiniCoin", "Diamond", "OrbHeal", "Copper", ...).
  std::string LootName() const;
  int DrawCount() const;  // minRandom <= n < maxRandom; minRandom for an empty range

 private:
  void Open();  // the lid, then the flag and the loot
  void ShowOpen();
  void Loot();
  void Spread();
  void Listen(bool on);
};

}  // namespace fs

FS_ENUM(fs::ChestType, {"money", fs::ChestType::money}, {"gems", fs::ChestType::gems}, {"heal", fs::ChestType::heal},
        {"material", fs::ChestType::material});
FS_ENUM(fs::AdType, {"noAd", fs::AdType::noAd}, {"rewardAd", fs::AdType::rewardAd});
