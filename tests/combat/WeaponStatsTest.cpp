// The weapon stat table of the game's content at every stored level, and the upgrade cost texts:
// their parser, the material codes, and the costs asked at levels that have no next upgrade.
#include <gtest/gtest.h>

#include <climits>

#include "combat/WeaponUpgradeManager.h"
#include "platform/runtime/Log.h"
#include "support/GameRun.h"

namespace fs {
namespace {

using Cost = std::vector<RequieredMaterials>;
using CI = CollectableItems;

TEST(WeaponStats, EachWeaponsStatsFollowItsStoredLevel) {
  struct Row {
    const char* weapon;
    Vector3 atLevel[6];  // levels -1 (never crafted), 0, 1, 2, 3, 4
  };
  const Row rows[] = {
      {"Fist", {{2, 1, 5}, {2, 1, 5}, {2, 1, 5}, {2, 1, 5}, {2, 1, 5}, {2, 1, 5}}},
      {"Katana",
       {{2.5f, 2, 10}, {2.5f, 2, 10}, {2.875f, 2.25f, 15}, {3.25f, 2.5f, 20}, {3.625f, 2.75f, 25}, {4, 3, 30}}},
      {"Claws", {{1.5f, 1, 20}, {1.5f, 1, 20}, {1.5f, 1, 20}, {1.5f, 1, 20}, {1.5f, 1, 20}, {1.5f, 1, 20}}},
      {"Bo", {{3, 4, 5}, {3, 4, 5}, {3.25f, 4.25f, 7.5f}, {3.5f, 4.5f, 10}, {3.75f, 4.75f, 12.5f}, {4, 5, 15}}},
      {"DragonBlade", {{4, 5, 50}, {4, 5, 50}, {4, 5, 50}, {4, 5, 50}, {4, 5, 50}, {4, 5, 50}}},
  };
  GameRun run;
  WeaponUpgradeManager* stats = WeaponUpgradeManager::Of(run.game());
  ASSERT_TRUE(stats);
  for (const Row& row : rows)
    for (int level = -1; level <= 4; ++level) {
      SCOPED_TRACE(std::string(row.weapon) + " level " + std::to_string(level));
      run.data()->SetInt(std::string("Consumable_Level_") + row.weapon, level);
      for (int stat = 0; stat < 3; ++stat)
        EXPECT_FLOAT_EQ(stats->GetWeaponCurrentStat(row.weapon, stat), row.atLevel[level + 1][stat]);
    }
}

TEST(WeaponStats, AnUnknownWeaponOrStatReadsAsZeroWithAWarning) {
  GameRun run;
  WeaponUpgradeManager* stats = WeaponUpgradeManager::Of(run.game());
  ASSERT_TRUE(stats);
  Log::Capture log;
  EXPECT_EQ(stats->GetWeaponCurrentStat("Nunchaku", 0), 0.f);
  EXPECT_EQ(stats->GetWeaponCurrentStat("Katana", 3), 0.f);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 2);
}

TEST(WeaponCosts, CostTextsParseItemByItem) {
  struct Row {
    const char* text;
    Cost cost;
    size_t problems;  // items refused or doubtful
  };
  const Row rows[] = {
      {"15Co-4Ge-200in", {{CI::Copper, 15}, {CI::Gear, 4}, {CI::Coin, 200}}, 0},
      {"3Wi", {{CI::Wire, 3}}, 0},
      {"Wi3", {{CI::Wire, 3}}, 0},        // digits and code in any order
      {"1I2r", {{CI::Iron, 12}}, 0},      // the digits in order, the rest in order
      {"10Iron", {{CI::Copper, 10}}, 1},  // three letters or more read as Copper
      {"5Gem", {{CI::Copper, 5}}, 1},     // there is no code for gems
      {"2Zz", {{CI::None, 2}}, 1},        // an unknown two-letter code
      {"3Mu-1Me-2He-4Go-1No", {{CI::Mushroom, 3}, {CI::Meat, 1}, {CI::Herb, 2}, {CI::Gold, 4}, {CI::None, 1}}, 0},
      {"", {}, 1},                                          // an empty text is one empty item
      {"3Ir--200in", {{CI::Iron, 3}, {CI::Coin, 200}}, 1},  // an empty item in the middle
      {"Ir", {}, 1},                                        // an item without a count
      {"3Ir-", {{CI::Iron, 3}}, 1},
      {"99999999999999999999in", {{CI::Coin, INT_MAX}}, 0},  // a huge count saturates
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Log::Capture log;
    std::vector<WeaponUpgradeManager::CostProblem> problems;
    EXPECT_EQ(WeaponUpgradeManager::ParseCost(row.text, &problems), row.cost);
    EXPECT_EQ(problems.size(), row.problems);
  }
}

TEST(WeaponCosts, TheParserSplitsDigitsFromTheCodeAndLogsUnknownCodes) {
  WeaponUpgradeManager::NumString n = WeaponUpgradeManager::VelkParser("a1b2c3");
  EXPECT_EQ(n.num, 123);
  EXPECT_EQ(n.str, "abc");
  Log::Capture log;
  n.Display();
  EXPECT_EQ(log.Count("num is 123"), 1);
  EXPECT_EQ(log.Count("str is abc"), 1);
  EXPECT_EQ(WeaponUpgradeManager::IdToItem("in"), CI::Coin);
  EXPECT_EQ(WeaponUpgradeManager::IdToItem("In"), CI::None);
  EXPECT_EQ(WeaponUpgradeManager::IdToItem("Copperish"), CI::Copper);
  EXPECT_TRUE(log.Contains("'In'"));
}

TEST(WeaponCosts, TheNextUpgradeCostsWhatItsLevelSaysAndNothingOutsideZeroToThree) {
  struct Row {
    int level;
    Cost cost;
  };
  const Row rows[] = {
      {-1, {}},  // not owned
      {0, {{CI::Iron, 3}, {CI::Gold, 1}, {CI::Coin, 200}}},
      {1, {{CI::Iron, 4}, {CI::Gold, 2}, {CI::Gear, 1}, {CI::Coin, 400}}},
      {2, {{CI::Gold, 3}, {CI::Gear, 2}, {CI::Wire, 2}, {CI::Coin, 800}}},
      {3, {{CI::Gold, 4}, {CI::Gear, 3}, {CI::Wire, 3}, {CI::Coin, 1500}}},
      {4, {}},  // fully upgraded
      {7, {}},  // a stored number no screen writes
      {-5, {}},
  };
  GameRun run;
  WeaponUpgradeManager* stats = WeaponUpgradeManager::Of(run.game());
  ASSERT_TRUE(stats);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    run.data()->SetInt("Consumable_Level_Katana", row.level);
    EXPECT_EQ(stats->GetUpgradeRequiredMaterials("Katana"), row.cost);
  }
  EXPECT_TRUE(stats->GetUpgradeRequiredMaterials("Nunchaku").empty());
}

TEST(WeaponCosts, EveryCostTextOfTheGameParsesCleanly) {
  GameRun run;
  WeaponUpgradeManager* stats = WeaponUpgradeManager::Of(run.game());
  ASSERT_TRUE(stats);
  ASSERT_FALSE(stats->weapons.empty());
  for (const WeaponStats& w : stats->weapons) {
    ASSERT_EQ(w.upgradesInput.size(), 4u) << w.weaponName;
    for (size_t level = 0; level < 4; ++level) {
      std::vector<WeaponUpgradeManager::CostProblem> problems;
      EXPECT_FALSE(WeaponUpgradeManager::ParseCost(w.upgradesInput[level], &problems).empty())
          << w.weaponName << " " << level;
      EXPECT_TRUE(problems.empty()) << w.weaponName << " level " << level;
    }
  }
}

}  // namespace
}  // namespace fs
