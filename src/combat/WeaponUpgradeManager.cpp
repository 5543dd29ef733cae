/*
 * Answers what a weapon's stats are at its stored upgrade level and what its next upgrade costs.
 * Both questions find the weapon's row by name in the table and take the level from the
 * DataManager: stats are interpolated between the row's base and max values, while costs come from
 * the text stored at that level. A cost text is cut at "-", each piece is split into digits and
 * letters, and the letters are looked up as a material. The content check at the end runs the same
 * cost parser over the scenes, so it judges a text exactly as the game will read it.
 */
#include "combat/WeaponUpgradeManager.h"

#include <cctype>
#include <climits>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/HubManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_RECORD(WeaponStats) {
  type.Field("weaponName", &WeaponStats::weaponName)
      .Field("displayName", &WeaponStats::displayName)
      .Field("baseStats", &WeaponStats::baseStats)
      .Field("maxStats", &WeaponStats::maxStats)
      .Field("upgradesInput", &WeaponStats::upgradesInput);
}

FS_COMPONENT(WeaponUpgradeManager) {
  type.Base<OVBehaviour>().Field("weapons", &WeaponUpgradeManager::weapons).Field("test", &WeaponUpgradeManager::test);
}

// ---- stats

const WeaponStats* WeaponUpgradeManager::GetWeaponStats(const std::string& weaponName) const {
  // The first row with the name wins, so a later duplicate is never reached. The returned pointer
  // goes into the table and does not survive a change to the vector.
  for (const WeaponStats& w : weapons)
    if (w.weaponName == weaponName) return &w;
  return nullptr;
}

// Each level adds a quarter of the distance from base to max: with base 10 and max 30, level 3
// gives 10 + 20 * 0.25 * 3 = 25 and level 4 gives 30. Negative levels count as 0, but nothing caps
// the top, so level 5 would give 35.
float WeaponUpgradeManager::StatAtLevel(const WeaponStats& stats, int statIndex, int level) {
  if (statIndex < 0 || statIndex > 2) return 0.f;
  int l = level < 0 ? 0 : level;
  float base = stats.baseStats[statIndex];
  return base + (stats.maxStats[statIndex] - base) * 0.25f * static_cast<float>(l);
}

float WeaponUpgradeManager::GetWeaponCurrentStat(const std::string& name, int statIndex) const {
  const WeaponStats* stats = GetWeaponStats(name);
  if (!stats) {
    Log::Warning("WeaponUpgradeManager: no stats for the weapon '" + name + "'; its stats read as 0");
    return 0.f;
  }
  if (statIndex < 0 || statIndex > 2) {
    Log::Warning("WeaponUpgradeManager: no stat " + std::to_string(statIndex) + " (0 damage, 1 range, 2 critical)");
    return 0.f;
  }
  DataManager* data = dataManager();
  // Without a data manager the level is -1, which StatAtLevel turns into the base stat.
  return StatAtLevel(*stats, statIndex, data ? data->GetConsumableLevel(name) : -1);
}

// Reaches the table through the game's full controller; a null game or a missing controller gives
// null, which callers must test.
WeaponUpgradeManager* WeaponUpgradeManager::Of(Game* g) {
  FullGameController* full = g ? g->fullGameController.Get() : nullptr;
  return full ? full->gameObject().GetComponentInChildren<WeaponUpgradeManager>(true) : nullptr;
}

float WeaponUpgradeManager::CurrentStat(const std::string& name, int statIndex) {
  if (WeaponUpgradeManager* m = Of(game())) return m->GetWeaponCurrentStat(name, statIndex);
  Log::Warning("WeaponUpgradeManager: the game has no weapon stat table; '" + name + "' deals 0");
  return 0.f;
}

// ---- costs

void WeaponUpgradeManager::NumString::Display() const {
  Log::Info("num is " + std::to_string(num));
  Log::Info("str is " + str);
}

// Digits and other characters may be mixed: "3Ir" and "Ir3" both give 3 and "Ir", and "1a2" gives
// 12 and "a". Text without digits gives the count 0, which is why ParseCost tests HasDigit first.
WeaponUpgradeManager::NumString WeaponUpgradeManager::VelkParser(const std::string& toParse) {
  NumString out;
  long long n = 0;
  for (char ch : toParse) {
    // The cast matters because isdigit is undefined for negative char values, which non-ASCII
    // bytes can be.
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      n = n * 10 + (ch - '0');
      // Clamping after every digit also keeps the next n * 10 well inside long long, however long
      // the run is.
      if (n > INT_MAX) n = INT_MAX;  // a huge run saturates instead of wrapping
    } else {
      out.str += ch;
    }
  }
  out.num = static_cast<int>(n);
  return out;
}

namespace {

struct Code {
  const char* id;
  CollectableItems item;
};
// Matching is exact and case-sensitive: "in" is Coin, while "In" is unknown.
constexpr Code kCodes[] = {{"No", CollectableItems::None},     {"Co", CollectableItems::Copper},
                           {"Ir", CollectableItems::Iron},     {"Go", CollectableItems::Gold},
                           {"Ge", CollectableItems::Gear},     {"Wi", CollectableItems::Wire},
                           {"Mu", CollectableItems::Mushroom}, {"Me", CollectableItems::Meat},
                           {"He", CollectableItems::Herb},     {"in", CollectableItems::Coin}};

const Code* FindCode(const std::string& id) {
  for (const Code& c : kCodes)
    if (id == c.id) return &c;
  return nullptr;
}

bool HasDigit(const std::string& s) {
  for (char ch : s)
    if (std::isdigit(static_cast<unsigned char>(ch))) return true;
  return false;
}

}  // namespace

// The length test comes before the lookup, so "Iron" reads as Copper, not Iron. An empty,
// one-letter or unlisted two-letter code reads as None.
CollectableItems WeaponUpgradeManager::IdToItem(const std::string& id) {
  std::string code = id.size() >= 3 ? "Co" : id;
  if (const Code* c = FindCode(code)) return c->item;
  Log::Info("Unknown material code '" + code + "': read as None");
  return CollectableItems::None;
}

// For "3Ir-in20" the result is Iron 3, then Coin 20. Order is kept and repeated materials are not
// merged.
std::vector<RequieredMaterials> WeaponUpgradeManager::ParseCost(const std::string& text,
                                                                std::vector<CostProblem>* problems) {
  std::vector<RequieredMaterials> out;
  size_t index = 0, start = 0;
  while (true) {
    // The loop ends only after the piece with no "-" behind it is handled, so a trailing "-"
    // yields one more, empty item.
    size_t end = text.find('-', start);
    std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!HasDigit(item)) {
      Log::Warning("cost text '" + text + "': item " + std::to_string(index + 1) + " ('" + item +
                   "') has no count; it is left out");
      // The index counts refused items too, so it stays the position in the text, not in the
      // result.
      if (problems) problems->push_back({index, item, "has no count"});
    } else {
      NumString parsed = VelkParser(item);
      if (problems) {
        // Length is tested first, as in IdToItem; otherwise a long code would be reported as None
        // although it reads as Copper.
        if (parsed.str.size() >= 3)
          problems->push_back(
              {index, item, "names '" + parsed.str + "', which reads as Copper (codes have two letters)"});
        else if (!FindCode(parsed.str))
          problems->push_back({index, item, "names the unknown code '" + parsed.str + "', which reads as None"});
      }
      // A doubtful item is still added; only an item without a count is dropped.
      out.push_back({IdToItem(parsed.str), parsed.num});
    }
    if (end == std::string::npos) break;
    start = end + 1;
    ++index;
  }
  return out;
}

std::vector<RequieredMaterials> WeaponUpgradeManager::GetUpgradeRequiredMaterials(const std::string& weaponName) const {
  const WeaponStats* stats = GetWeaponStats(weaponName);
  DataManager* data = dataManager();
  int level = data ? data->GetConsumableLevel(weaponName) : -1;
  // Not owned (-1), fully upgraded (4) or any other stored number: there is no next upgrade.
  if (!stats || level < 0 || level > 3 || static_cast<size_t>(level) >= stats->upgradesInput.size()) return {};
  // Entry L pays for the step from L to L + 1, so a weapon at level 2 reads the third text.
  return ParseCost(stats->upgradesInput[static_cast<size_t>(level)]);
}

namespace {

// The content checker reads every weapon's four cost texts in every scene and names each bad item
// by weapon and level.
[[maybe_unused]] const bool kCheckRegistered = [] {
  ResourceStore::AddCheck("weapon costs", [](ResourceStore& store, Problems& problems) {
    for (const std::string& path : store.ListPaths("Scenes")) {
      // A fresh world for each scene, gone at the end of the pass, keeps the checked objects apart
      // from those of other scenes.
      World copy{World::Dormant{}};
      for (GameObject* root : store.LoadScene(copy, path))
        for (WeaponUpgradeManager* m : root->GetComponentsInChildren<WeaponUpgradeManager>(true))
          for (const WeaponStats& w : m->weapons) {
            std::string where = m->gameObject().name() + "/WeaponUpgradeManager.weapons[" + w.weaponName + "]";
            if (w.upgradesInput.size() != 4)
              problems.Add({path + ".json", 0, where,
                            "has " + std::to_string(w.upgradesInput.size()) + " cost texts; every weapon needs 4"});
            // Bounded by the real size, so a list of the wrong length is still checked for the
            // texts it has.
            for (size_t level = 0; level < w.upgradesInput.size(); ++level) {
              std::vector<WeaponUpgradeManager::CostProblem> bad;
              WeaponUpgradeManager::ParseCost(w.upgradesInput[level], &bad);
              for (const auto& b : bad)
                problems.Add({path + ".json", 0, where,
                              "weapon " + w.weaponName + ", level " + std::to_string(level) + ": cost text '" +
                                  w.upgradesInput[level] + "', item " + std::to_string(b.item + 1) + " ('" + b.text +
                                  "') " + b.problem});
            }
          }
    }
  });
  // The returned value only gives the constant an initializer, whose evaluation registers the
  // check.
  return true;
}();

}  // namespace

}  // namespace fs
