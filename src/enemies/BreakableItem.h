#pragma once
// BreakableItem: a crate or a lantern. Any hit breaks it at once, the first only: it shows its broken
// look (its first child) in place of the whole one (its mesh and other children), throws its pieces in a ring, drops
// one piece of loot and remembers it was broken ("BreakBox" + zone + map + its index among its siblings). A crate
// broken before is back on the next visit and drops a mini or a medium coin instead. It is not an enemy of the map and
// is never stunned.
#include <string>

#include "enemies/Enemy.h"
#include "platform/resources/RegistryEnums.h"

namespace fs {

// Loot names of breakables (the name is the loot effect's).
enum class AnyLoot : int {
  MiniCoin = 0,
  MediumCoin = 1,
  BigCoin = 2,
  Diamond = 3,
  Copper = 4,
  Iron = 5,
  Gold = 6,
  Gear = 7,
  Herb = 8,
  Meat = 9,
  Mushroom = 10,
  Wire = 11,
  OrbHeal = 12
};

class BreakableItem : public Enemy {
 public:
  // ---- designer fields
  AnyLoot itemToInstantiate = AnyLoot::MiniCoin;
  Ref<Transform> boxPieces;

  // ---- state
  std::string IDBreakBox;
  bool _broken = false;  // a crate breaks once; later hits are ignored

  static constexpr float kPieceDistance = 10.f, kPieceSeconds = 0.75f, kShrinkSeconds = 0.1f, kGoneSeconds = 3.f;

  void Start() override;  // replaces the enemy's: not in the map's list
  void TakeDamage(float damage) override;
  void SetThundered(float) override {}
  void Die() override {}
  void JumpPiece(const Vector3& position, Transform& piece);
  bool CheckBoxBreak(const std::string& boxID) const;
  void BreakBox(const std::string& boxID);
  std::string BoxKey(const std::string& boxID) const;

  static std::string LootName(AnyLoot loot);
};

}  // namespace fs

FS_ENUM(fs::AnyLoot, {"MiniCoin", fs::AnyLoot::MiniCoin}, {"MediumCoin", fs::AnyLoot::MediumCoin},
        {"BigCoin", fs::AnyLoot::BigCoin}, {"Diamond", fs::AnyLoot::Diamond}, {"Copper", fs::AnyLoot::Copper},
        {"Iron", fs::AnyLoot::Iron}, {"Gold", fs::AnyLoot::Gold}, {"Gear", fs::AnyLoot::Gear},
        {"Herb", fs::AnyLoot::Herb}, {"Meat", fs::AnyLoot::Meat}, {"Mushroom", fs::AnyLoot::Mushroom},
        {"Wire", fs::AnyLoot::Wire}, {"OrbHeal", fs::AnyLoot::OrbHeal});
