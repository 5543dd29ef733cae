#pragma once
// The material identifiers, the cost line every price in the game uses, and the arithmetic that keeps
// stored counts inside [0, largest int].
// - A value of CollectableItems is stored and shown by its name ("Item_" + "Copper").
// - Costs name their materials with two-letter codes ("Co", "Ir", ... and "in" for coins); gems appear
//   only in spell costs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Registry.h"

namespace fs {

enum class CollectableItems : int {
  None = 0,
  Copper = 1,
  Iron = 2,
  Gold = 3,
  Gear = 4,
  Wire = 5,
  Mushroom = 6,
  Meat = 7,
  Herb = 8,
  Special = 9,
  Coin = 10,
  Gem = 11,
};

// "None", "Copper", ... "Gem"; "None" for a value outside the list.
std::string ItemName(CollectableItems item);
// The identifier of a name ("Copper"), or of a two-letter code ("Co"); None when it is neither.
CollectableItems ItemFromName(std::string_view name);

// One line of a cost or a reward.
struct RequieredMaterials {
  CollectableItems item = CollectableItems::None;
  int neededCount = 0;
  bool operator==(const RequieredMaterials& o) const { return item == o.item && neededCount == o.neededCount; }
};
using RequirementList = std::vector<RequieredMaterials>;

// a + b held in [0, largest int] (b may be negative).
int SaturatingAdd(int a, int64_t b);

}  // namespace fs

FS_ENUM(fs::CollectableItems, {"None", fs::CollectableItems::None}, {"Copper", fs::CollectableItems::Copper},
        {"Iron", fs::CollectableItems::Iron}, {"Gold", fs::CollectableItems::Gold},
        {"Gear", fs::CollectableItems::Gear}, {"Wire", fs::CollectableItems::Wire},
        {"Mushroom", fs::CollectableItems::Mushroom}, {"Meat", fs::CollectableItems::Meat},
        {"Herb", fs::CollectableItems::Herb}, {"Special", fs::CollectableItems::Special},
        {"Coin", fs::CollectableItems::Coin}, {"Gem", fs::CollectableItems::Gem});
