// The reward-portal screen: it takes a trip only when the map's loot is worth doubling, shows one row
// per kind of loot found (none for a kind not found), and each of its ways out travels.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuRewardPortal.h"
#include "core/Portal.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"

namespace fs {
namespace {

MenuRewardPortal* Screen(GameRun& run) { return run.game()->menuGame->menuReward.Get(); }
bool Open(GameRun& run) { return Screen(run)->transform().GetChild(0)->gameObject().activeSelf(); }

// Loot on the first road, its way on opened, and the player walked into it.
void LeaveWith(GameRun& run, int gems, int coins, int items) {
  run.Play(2.f);
  Map* map = run.game()->map.Get();
  map->doubleGems = gems;
  map->doubleMoney = coins;
  map->_doubleItem.assign(static_cast<size_t>(items), "Co");
  Portal* way = map->portalsPoints.at(1).Get();
  way->Unlock();
  OVBehaviour::player<PlayerTPS>()->controller->SetPosition(way->transform().position());
  run.Play(1.f);
}

TEST(RewardPortal, OnlyLootWorthDoublingStopsTheTrip) {
  struct Case {
    int gems, coins, items;
    bool opens;
  };
  for (Case c : {Case{11, 0, 0, true}, Case{10, 1000, 5, false}, Case{0, 1001, 0, true}, Case{0, 0, 6, true},
                 Case{0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.gems) + " gems, " + std::to_string(c.coins) + " coins, " + std::to_string(c.items) +
                 " items");
    GameRun run;
    LeaveWith(run, c.gems, c.coins, c.items);
    EXPECT_EQ(Open(run), c.opens);
    EXPECT_EQ(run.game()->currentMap, c.opens ? "0" : "1");  // the screen holds the trip
  }
}

TEST(RewardPortal, EachKindFoundHasARowAndAKindNotFoundNone) {
  GameRun run;
  LeaveWith(run, 12, 0, 7);
  MenuRewardPortal* screen = Screen(run);
  ASSERT_TRUE(Open(run));
  EXPECT_TRUE(screen->gemObj->activeSelf());
  EXPECT_EQ(screen->textGems->text, "+ 12 Gems");
  EXPECT_FALSE(screen->coinObj->activeSelf());
  EXPECT_TRUE(screen->specialObj->activeSelf());
  EXPECT_EQ(screen->textSpecial->text, "+ 7 Items");
}

TEST(RewardPortal, ContinueTravelsBehindAnInterstitial) {
  GameRun run;
  LeaveWith(run, 20, 0, 0);
  Log::Capture log;
  Screen(run)->Continue();
  run.Play(1.f);
  EXPECT_FALSE(Open(run));
  EXPECT_EQ(run.game()->currentMap, "1");
  EXPECT_EQ(log.Count(Log::Level::Info, "[OVAds] interstitial requested: none shown"), 1);
}

TEST(RewardPortal, TheRewardPaysTheLootAgainAndTravels) {
  GameRun run;
  LeaveWith(run, 20, 1500, 6);
  int coins = run.data()->GetPlayerCoins(), gems = run.data()->GetPlayerGems();
  int copper = run.data()->GetItemCount("Copper");
  MenuRewardPortal* screen = Screen(run);
  screen->Reward();  // headless rewarded videos are granted
  EXPECT_TRUE(screen->doubleRewardsUI->activeSelf());
  EXPECT_FALSE(screen->transform().GetChild(0)->GetChild(0)->gameObject().activeSelf());  // the offer
  screen->RewardContinue();
  EXPECT_EQ(run.data()->GetPlayerCoins(), coins + 1500);
  EXPECT_EQ(run.data()->GetPlayerGems(), gems + 20);
  EXPECT_EQ(run.data()->GetItemCount("Copper"), copper + 6);  // the tally holds codes or names
  run.Play(1.f);
  EXPECT_FALSE(Open(run));
  EXPECT_EQ(run.game()->currentMap, "1");
}

}  // namespace
}  // namespace fs
