// The campaign bot on the game's own content: its plan names a forward portal of every map it lists;
// in the village it buys a talent and a spell level through the screens' buttons with what it holds;
// it solves the Whispering Woods' slab gate by walking round the lake; and where the way on cannot
// open (no wind for the wind slab) it says where it is stuck, stops the run and fails it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/CampaignBot.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/Portal.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"
#include "support/Stepping.h"

namespace fs {
namespace {

std::unique_ptr<KeyValueStore> StartOn(const std::string& zone, int map) {
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", zone);
  progress->SetInt("MAP1", map);
  progress->SetInt("PORTAL1", 0);
  return progress;
}

TEST(CampaignBot, EveryPlannedPortalLeadsForward) {
  GameRun run;
  StepSeconds(run.world, 1.f);
  for (const CampaignBot::MapPlan& plan : CampaignBot::Plans()) {
    SCOPED_TRACE(plan.map);
    const std::string name = plan.map;
    const std::string zone = name.substr(0, name.find('/'));
    const int number = std::stoi(name.substr(name.find('/') + 1));
    run.game()->LoadMap(zone, number, 0);
    StepSeconds(run.world, 2.f);  // the load's wipe
    ASSERT_EQ(run.game()->currentZone + "/" + run.game()->currentMap, name);
    Map* m = run.game()->map.Get();
    ASSERT_NE(m, nullptr);
    ASSERT_GE(plan.portal, 0);
    ASSERT_LT(static_cast<size_t>(plan.portal), m->portalsPoints.size());
    Portal* p = m->portalsPoints[static_cast<size_t>(plan.portal)].Get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Has(PortalType::Next) || p->Has(PortalType::Optional)) << "portal " << plan.portal;
  }
}

TEST(CampaignBot, BuysATalentAndASpellLevelInTheVillage) {
  Log::Capture log;
  auto progress = StartOn("Hub", 0);
  progress->SetInt("PLAYERCOINS1", 150);
  progress->SetInt("PLAYERGEMS1", 12);
  progress->SetInt("Item_Copper1", 1);
  GameRun run(std::move(progress));
  CampaignBot bot(run.world);
  StepSeconds(run.world, 60.f);
  const CampaignBot::Progress& p = bot.progress();
  EXPECT_GE(p.purchases, 2) << bot.Summary();
  int talents = 0;
  for (const char* chain : {"HealthTalent1", "SpeedTalent1", "JumpTalent1"}) talents += run.progress().GetInt(chain, 0);
  EXPECT_GE(talents, 1) << "the cheapest talent of a chain bought";
  // A health talent adds to the fresh character's health, never takes from it.
  if (run.progress().GetInt("HealthTalent1", 0) > 0) {
    const auto* player = OVBehaviour::player<PlayerTPS>();
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->baseExtraHP, 0.f);
  }
  EXPECT_EQ(run.progress().GetInt("FireballUpgradeLevel", 0), 1) << "fire: 100 coins and 1 copper";
  EXPECT_TRUE(log.Contains("[BOT] campaign: bought a talent"));
  EXPECT_TRUE(log.Contains("[BOT] campaign: bought a spell level"));
  EXPECT_NE(bot.Summary().find(std::to_string(p.purchases) + " purchases"), std::string::npos) << bot.Summary();
}

TEST(CampaignBot, OpensTheSlabGateOfTheWoodsAndGoesOn) {
  Log::Capture log;
  auto progress = StartOn("Forest", 0);
  progress->SetInt("Element_Wind1", 1);
  GameRun run(std::move(progress));
  CampaignBot bot(run.world);
  StepSeconds(run.world, 240.f);  // the woods' own bandits are fought on the way
  const std::vector<std::string>& seen = bot.report().seen;
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Forest/1"), seen.end()) << bot.Summary();
  EXPECT_GE(bot.report().slabsLit, 2) << bot.Summary();
  EXPECT_FALSE(bot.progress().stuck) << bot.Summary();
}

TEST(CampaignBot, SaysWhereItIsStuckAndFailsTheRun) {
  // Without the wind badge the wind slab of the gate cannot be lit: the gate stays shut.
  Log::Capture log;
  GameRun run(StartOn("Forest", 0));
  CampaignBot bot(run.world);
  StepSeconds(run.world, CampaignBot::kStuckAfter + 60.f);
  EXPECT_TRUE(bot.progress().stuck) << bot.Summary();
  EXPECT_TRUE(run.world.quitRequested());
  EXPECT_NE(bot.exitCode(), 0);
  EXPECT_TRUE(log.Contains("[BOT] campaign: stuck on Forest/0: no progress for 240 s (portal 1 stays locked)"))
      << bot.Summary();
  EXPECT_EQ(bot.Summary().rfind("[BOT] campaign: stuck after", 0), 0u) << bot.Summary();
}

}  // namespace
}  // namespace fs
