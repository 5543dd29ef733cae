// The explorer bot and a screen that opens over the game by itself: reaching level 2 opens the
// inventory on its talents with the game paused; the bot closes it with its close button, like a
// player, and plays on.
#include <gtest/gtest.h>

#include "app/ExplorerBot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerTPS.h"
#include "progression/MenuInventory.h"
#include "progression/ScreenOpeners.h"
#include "support/GameRun.h"
#include "support/Stepping.h"

namespace fs {
namespace {

TEST(ExplorerBot, ClosesTheTalentsThatLevelTwoOpensAndPlaysOn) {
  Log::Capture log;
  GameRun run(KeyValueStore::InMemory());
  ExplorerBot bot(run.world);
  StepSeconds(run.world, 2.f);
  OVBehaviour::player<PlayerTPS>()->GetXP(230.f);
  StepSeconds(run.world, 1.5f);
  MenuInventory* inventory = ScreenOpeners::Instance->menuInventory.Get();
  ASSERT_TRUE(inventory->gameObject().activeInHierarchy()) << "level 2 opens the talents";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  StepSeconds(run.world, 2.f);
  EXPECT_FALSE(inventory->gameObject().activeInHierarchy()) << bot.Summary();
  EXPECT_TRUE(log.Contains("[BOT] closes the inventory"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  StepSeconds(run.world, 30.f);  // and the road goes on: the pack, then the portal
  EXPECT_GE(bot.report().mapsEntered, 1) << bot.Summary();
}

}  // namespace
}  // namespace fs
