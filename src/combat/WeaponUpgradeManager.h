#pragma once
// WeaponUpgradeManager: the stat table of every weapon. It answers a weapon's damage, range and
// critical at its stored upgrade level, and the materials its next upgrade costs, written per level
// as a short cost text: items joined by "-", each item a count and a two-letter material code in
// any order ("3Ir", "Ir3"); "in" is coins; codes of three letters or more read as Copper.
#include <string>
#include <vector>

#include "combat/CollectableItems.h"
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

struct WeaponStats {
  std::string weaponName;
  std::string displayName;
  Vector3 baseStats{0.f, 0.f, 0.f};           // damage, range, critical at level 0
  Vector3 maxStats{0.f, 0.f, 0.f};            // the same at level 4
  std::vector<std::string> upgradesInput{4};  // cost of level L -> L + 1, for L = 0..3
};

class WeaponUpgradeManager : public OVBehaviour {
 public:
  // One parsed cost item: the digits in order as a count, the rest in order as the code.
  struct NumString {
    int num = 0;
    std::string str;
    void Display() const;  // "num is " + num, "str is " + str
  };
  // What went wrong with one item of a cost text (for the content checker and the log).
  struct CostProblem {
    size_t item = 0;   // 0-based position in the text
    std::string text;  // the item as written
    std::string problem;
  };

  // ---- designer fields
  std::vector<WeaponStats> weapons;
  WeaponStats test;  // kept for designers

  // ---- stats
  const WeaponStats* GetWeaponStats(const std::string& weaponName) const;
  // The stat (0 damage, 1 range, 2 critical) at the stored level; -1 (not owned) counts as 0. An
  // unknown weapon or index gives 0 with a warning.
  float GetWeaponCurrentStat(const std::string& name, int statIndex) const;
  static float StatAtLevel(const WeaponStats& stats, int statIndex, int level);
  // The same through the game's manager (0 with a warning when there is none).
  static float CurrentStat(const std::string& name, int statIndex);
  static WeaponUpgradeManager* Of(Game* game);

  // ---- costs
  // The next upgrade's cost from the stored level; empty when not owned, fully upgraded or unknown.
  std::vector<RequieredMaterials> GetUpgradeRequiredMaterials(const std::string& weaponName) const;
  static NumString VelkParser(const std::string& toParse);
  static CollectableItems IdToItem(const std::string& id);
  // A whole cost text, item by item. An item without digits (an empty text is one empty item)
  // gives no line; a digit run past the largest count saturates. Each refused or doubtful item is
  // reported in `problems` when given; refused items are also logged.
  static std::vector<RequieredMaterials> ParseCost(const std::string& text,
                                                   std::vector<CostProblem>* problems = nullptr);
};

}  // namespace fs
