/*
 * Converts materials between their enum value, name and two-letter code, clamps count arithmetic,
 * and implements the batch that gathers progress writes. Values put into a ProgressBatch wait in
 * memory until Commit hands them to the store in a single SetMany call.
 */
#include "progression/CollectableItems.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/DataManager.h"
#include "core/OVBehaviour.h"
#include "platform/resources/Registry.h"
#include "platform/storage/KeyValueStore.h"
#include "progression/ProgressBatch.h"

namespace fs {

FS_RECORD(RequieredMaterials) {
  type.Field("item", &RequieredMaterials::item).Field("neededCount", &RequieredMaterials::neededCount);
}

namespace {

// Both tables are indexed by the enum's value, so their order must follow CollectableItems.
constexpr std::array<const char*, 12> kNames = {"None",     "Copper", "Iron", "Gold",    "Gear", "Wire",
                                                "Mushroom", "Meat",   "Herb", "Special", "Coin", "Gem"};
constexpr std::array<const char*, 9> kCodes = {"No", "Co", "Ir", "Go", "Ge", "Wi", "Mu", "Me", "He"};

}  // namespace

std::string ItemName(CollectableItems item) {
  const int i = static_cast<int>(item);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(i)] : "None";
}

CollectableItems ItemFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<CollectableItems>(i);
  for (size_t i = 0; i < kCodes.size(); ++i)
    if (name == kCodes[i]) return static_cast<CollectableItems>(i);
  // Coin is value 10 while the code table ends at 8, so its code is matched separately.
  if (name == "in") return CollectableItems::Coin;
  return CollectableItems::None;
}

// The sum is formed in 64 bits before clamping: 5 + (-8) gives 0, and the largest int + 1 stays
// the largest int.
int SaturatingAdd(int a, int64_t b) {
  return static_cast<int>(std::clamp(int64_t{a} + b, int64_t{0}, int64_t{INT_MAX}));
}

namespace {

std::string StoredKey(std::string_view key) {
  DataManager* data = OVBehaviour::dataManager();
  return data ? data->GetKey(key) : std::string(key);
}

}  // namespace

// A second write to a key replaces the first, so callers must put final values, not increments.
void ProgressBatch::Put(std::string key, StoredValue value) {
  for (auto& [k, v] : _values)
    if (k == key) {
      v = std::move(value);
      return;
    }
  _values.emplace_back(std::move(key), std::move(value));
}

void ProgressBatch::SetInt(std::string_view key, int value) { Put(StoredKey(key), int32_t{value}); }
void ProgressBatch::SetFloat(std::string_view key, float value) { Put(StoredKey(key), value); }
void ProgressBatch::SetRawInt(std::string_view key, int value) { Put(std::string(key), int32_t{value}); }

// The batch is emptied even when the store reports failure, so a retry must put its values again.
// An empty batch also returns false.
bool ProgressBatch::Commit() {
  DataManager* data = OVBehaviour::dataManager();
  if (!data || _values.empty()) return false;
  const bool ok = data->store().SetMany(_values);
  _values.clear();
  return ok;
}

}  // namespace fs
