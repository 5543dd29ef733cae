// Coins, gems and materials: payments are whole or refused, counts stay inside [0, largest int], the
// material codes, the cost tests and their shortfall lines, crafting and upgrades.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/runtime/Log.h"
#include "progression/Economy.h"

namespace fs {
namespace {

using CI = CollectableItems;

TEST(Money, PaymentsPayOnlyWhatIsHeldAndSayWhetherTheyPaid) {
  test::Economy e;
  // Balances go in before Start(), since the managers read the store at their first frame.
  e.data->SetPlayerGems(29);
  e.data->SetPlayerCoins(100);
  e.Start();
  EXPECT_FALSE(e.money->PayGems(30));
  EXPECT_EQ(e.data->GetPlayerGems(), 29);
  // One more gem brings 29 to exactly 30, so the next payment covers the case where the price
  // equals the balance.
  e.money->AddGems(1, false);
  EXPECT_TRUE(e.money->PayGems(30));
  EXPECT_EQ(e.data->GetPlayerGems(), 0);
  EXPECT_TRUE(e.money->PayCoins(100));
  EXPECT_FALSE(e.money->PayCoins(1));
  // The manager's own figure and the stored one are both checked, as a payment has to keep the two
  // in step.
  EXPECT_EQ(e.money->playerCoins, 0);
  EXPECT_EQ(e.data->GetPlayerCoins(), 0);
}

TEST(Money, AmountsSaturateAndNegativeAmountsAreRefused) {
  test::Economy e;
  // Five below the ceiling: adding 10 would pass INT_MAX by 5, so the sum has to stop at INT_MAX
  // instead of wrapping to a negative count. Iron starts one below and gains 10 for the same
  // reason.
  e.data->SetPlayerCoins(INT_MAX - 5);
  e.data->SetItemCount("Iron", INT_MAX - 1);
  e.Start();
  e.money->AddCoins(10, false);
  EXPECT_EQ(e.data->GetPlayerCoins(), INT_MAX);
  e.items->SaveItem(CI::Iron, 10, false);
  EXPECT_EQ(e.Count(CI::Iron), INT_MAX);

  // The capture starts after the saturating calls, so the three warnings counted below come from
  // the three negative amounts alone, one for each call.
  Log::Capture log;
  e.money->AddGems(-3, false);
  EXPECT_FALSE(e.money->PayCoins(-1));
  e.items->SaveItem(CI::Gold, -2, false);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 3);
  EXPECT_EQ(e.data->GetPlayerGems(), 0);
  // A payment of -1 taken at face value would be a gain, so the balance is checked as well as the
  // refusal.
  EXPECT_EQ(e.data->GetPlayerCoins(), INT_MAX);
  EXPECT_EQ(e.Count(CI::Gold), 0);
}

TEST(Materials, CodesReadAsTheirIdentifiers) {
  test::Economy e;
  e.Start();
  // Codes are two letters long. Coin and Copper both begin with "Co", which belongs to Copper,
  // while Coin answers to "in". An unknown code or a full name such as "Copper" gives None.
  struct Case {
    const char* id;
    CI item;
  } cases[] = {{"in", CI::Coin}, {"Co", CI::Copper}, {"He", CI::Herb},    {"Me", CI::Meat},
               {"No", CI::None}, {"Xx", CI::None},   {"Copper", CI::None}};
  for (const Case& c : cases) EXPECT_EQ(e.items->GetItemFromId(c.id), c.item) << c.id;
}

TEST(Materials, TheCostTestStopsAtTheFirstLineShortAndLogsMaterialShortfalls) {
  test::Economy e;
  e.data->SetPlayerCoins(99);
  e.data->SetItemCount("Copper", 3);
  e.Start();
  // The copper line is met exactly, 3 of 3, so the test reaches the coin line, which is one short
  // at 99 of 100.
  const RequirementList cost{{CI::Copper, 3}, {CI::Coin, 100}};
  {
    Log::Capture log;
    EXPECT_FALSE(e.items->CheckItemsExist(cost));
    EXPECT_TRUE(log.lines().empty());  // a coin line fails silently
  }
  // Leaves 2 copper against the 3 asked. The first line now fails by 1, and the coin line behind
  // it is not reached.
  e.items->UseItem(CI::Copper, 1);
  Log::Capture log;
  EXPECT_FALSE(e.items->CheckItemsExist(cost));
  EXPECT_EQ(log.Count("You are [ 1 ] Short on Copper  !!"), 1);
  // Asking for 5 with 2 held is refused outright: the message is logged and the count stays at 2
  // instead of dropping to 0.
  e.items->UseItem(CI::Copper, 5);
  EXPECT_EQ(log.Count("You dont have enough [ Copper ] !!"), 1);
  EXPECT_EQ(e.Count(CI::Copper), 2);
}

// Held: 5 copper, 2 iron, 50 coins, 4 gems in the wallet, 1 in the stored gem pool.
TEST(Materials, ACostIsPaidWholeOrNotAtAll) {
  // A refused row repeats the starting amounts 5, 2, 50, 4, 1, which shows that no earlier line
  // was taken before a later one failed. Repeated materials are judged by their sum: 3 + 3 copper
  // exceeds 5 although each line alone would fit, while 2 + 3 is paid.
  struct Case {
    const char* what;
    RequirementList cost;
    CollectableManager::GemPool gems;
    bool pays;
    int copper, iron, coins, walletGems, storedGems;  // held afterwards
  } cases[] = {
      {"exact", {{CI::Copper, 5}, {CI::Iron, 2}}, CollectableManager::GemPool::StoredItem, true, 0, 0, 50, 4, 1},
      {"short by one",
       {{CI::Copper, 5}, {CI::Iron, 3}},
       CollectableManager::GemPool::StoredItem,
       false,
       5,
       2,
       50,
       4,
       1},
      {"a material named twice",
       {{CI::Copper, 3}, {CI::Iron, 1}, {CI::Copper, 3}},
       CollectableManager::GemPool::StoredItem,
       false,
       5,
       2,
       50,
       4,
       1},
      {"named twice, enough",
       {{CI::Copper, 2}, {CI::Copper, 3}},
       CollectableManager::GemPool::StoredItem,
       true,
       0,
       2,
       50,
       4,
       1},
      {"coins", {{CI::Copper, 1}, {CI::Coin, 50}}, CollectableManager::GemPool::StoredItem, true, 4, 2, 0, 4, 1},
      {"too few coins",
       {{CI::Copper, 1}, {CI::Coin, 51}},
       CollectableManager::GemPool::StoredItem,
       false,
       5,
       2,
       50,
       4,
       1},
      {"an unknown code",
       {{CI::None, 1}, {CI::Iron, 1}},
       CollectableManager::GemPool::StoredItem,
       false,
       5,
       2,
       50,
       4,
       1},
      {"a negative line",
       {{CI::Copper, -4}, {CI::Iron, 1}},
       CollectableManager::GemPool::StoredItem,
       false,
       5,
       2,
       50,
       4,
       1},
      {"gems from the pool", {{CI::Gem, 1}}, CollectableManager::GemPool::StoredItem, true, 5, 2, 50, 4, 0},
      {"gems from the pool, short", {{CI::Gem, 2}}, CollectableManager::GemPool::StoredItem, false, 5, 2, 50, 4, 1},
      {"spell: gems from the wallet",
       {{CI::Gem, 4}, {CI::Coin, 10}},
       CollectableManager::GemPool::Wallet,
       true,
       5,
       2,
       40,
       0,
       1},
      {"empty", {}, CollectableManager::GemPool::StoredItem, true, 5, 2, 50, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each row, so one payment can't change what the next row holds.
    test::Economy e;
    e.data->SetItemCount("Copper", 5);
    e.data->SetItemCount("Iron", 2);
    // The "Gem" item count is the StoredItem pool, separate from the wallet set through
    // SetPlayerGems. The GemPool argument decides which of the two a gem line draws on.
    e.data->SetItemCount("Gem", 1);
    e.data->SetPlayerCoins(50);
    e.data->SetPlayerGems(4);
    e.Start();
    EXPECT_EQ(e.items->TryPay(c.cost, c.gems), c.pays);
    EXPECT_EQ(e.Count(CI::Copper), c.copper);
    EXPECT_EQ(e.Count(CI::Iron), c.iron);
    EXPECT_EQ(e.data->GetPlayerCoins(), c.coins);
    EXPECT_EQ(e.data->GetPlayerGems(), c.walletGems);
    EXPECT_EQ(e.Count(CI::Gem), c.storedGems);
  }
}

TEST(Materials, CraftingAndUpgradesGrantOnlyWhatWasPaid) {
  test::Economy e;
  e.data->SetItemCount("Iron", 3);
  e.data->SetPlayerCoins(100);
  e.Start();
  // The first craft takes all 3 iron and 60 of the 100 coins. The 40 coins left are what the
  // upgrades below are priced around.
  const RequirementList craft{{CI::Iron, 3}, {CI::Coin, 60}};
  EXPECT_TRUE(e.items->CraftItem("Katana", craft));
  EXPECT_EQ(e.data->GetConsumableCount("Katana"), 1);
  EXPECT_EQ(e.data->GetConsumableLevel("Katana"), 0);
  EXPECT_FALSE(e.items->CraftItem("Axe", craft));  // nothing left to pay with
  EXPECT_EQ(e.data->GetConsumableCount("Axe"), 0);
  // Level -1 marks an item that was never obtained, and 0 one that was crafted but not upgraded,
  // so a refused craft must not leave a 0 behind.
  EXPECT_EQ(e.data->GetConsumableLevel("Axe"), -1);

  // One coin more than the 40 held: the upgrade is refused and the level stays at 0. The exact
  // price then raises it to 1.
  EXPECT_FALSE(e.items->PayUpgrade({{CI::Coin, 41}}, "Katana"));
  EXPECT_EQ(e.data->GetConsumableLevel("Katana"), 0);
  EXPECT_TRUE(e.items->PayUpgrade({{CI::Coin, 40}}, "Katana"));
  EXPECT_EQ(e.data->GetConsumableLevel("Katana"), 1);
  EXPECT_EQ(e.data->GetPlayerCoins(), 0);

  e.money->AddGems(5, false);
  // The 5 gems were added to the wallet and the stored gem item was never set, so this payment
  // shows that spells are paid from the wallet. It empties it, and the next upgrade fails even at
  // a price of 1.
  EXPECT_TRUE(e.items->UpgradeSpell({{CI::Gem, 5}}, "FireballUpgradeLevel"));
  EXPECT_EQ(e.store().GetInt("FireballUpgradeLevel"), 1);  // a raw key, stored as written
  EXPECT_FALSE(e.items->UpgradeSpell({{CI::Gem, 1}}, "FireballUpgradeLevel"));
  EXPECT_EQ(e.store().GetInt("FireballUpgradeLevel"), 1);
}

}  // namespace
}  // namespace fs
