#pragma once
// The materials and currencies a cost line can name, and one cost line (an item and its count).
#include <string>

#include "platform/resources/Registry.h"

namespace fs {

enum class CollectableItems : int { None = 0, Copper, Iron, Gold, Gear, Wire, Mushroom, Meat, Herb, Coin, Gem };

struct RequieredMaterials {
  CollectableItems item = CollectableItems::None;
  int neededCount = 0;
  bool operator==(const RequieredMaterials& o) const { return item == o.item && neededCount == o.neededCount; }
};

}  // namespace fs

FS_ENUM(fs::CollectableItems, {"None", fs::CollectableItems::None}, {"Copper", fs::CollectableItems::Copper},
        {"Iron", fs::CollectableItems::Iron}, {"Gold", fs::CollectableItems::Gold},
        {"Gear", fs::CollectableItems::Gear}, {"Wire", fs::CollectableItems::Wire},
        {"Mushroom", fs::CollectableItems::Mushroom}, {"Meat", fs::CollectableItems::Meat},
        {"Herb", fs::CollectableItems::Herb}, {"Coin", fs::CollectableItems::Coin}, {"Gem", fs::CollectableItems::Gem});
