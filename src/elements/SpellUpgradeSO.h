#pragma once
// SpellUpgradeSO: the upgrade table of one element's spell, read by the spell screens: the element's
// name, the stored level key (exactly the spell's raw level key) and one entry per upgrade (entry L
// upgrades level L to L + 1): icon, name and the materials it costs.
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace fs {

// One line of an upgrade's cost: a material, "Coin" or "Gem", and how many.
struct SpellMaterial {
  std::string itemType;
  int itemNbr = 0;
};

struct SpellInfo {
  std::string icon;  // sprite name
  std::string spellName;
  std::vector<SpellMaterial> compoMaterials;
};

class SpellUpgradeSO : public Asset {
 public:
  std::string originalSpellPref;  // "Fire", "Wind", "Water", "Thunder" or "Frost"
  std::string prefsName;          // the stored level key of that element
  std::vector<SpellInfo> spellsInfos;
};

}  // namespace fs
