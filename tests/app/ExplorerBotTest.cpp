// The explorer bot on the game's own content: from a fresh start it opens the chest by the road, fights the bandit pack
// that guards the first road's forward portal and walks into it once it opens, whatever the frame rate (a window
// without vsync runs hundreds of frames a second), and signs and casts fire at that pack.
#include <gtest/gtest.h>

#include "app/ExplorerBot.h"
#include "platform/runtime/Log.h"
#include "support/GameRun.h"
#include "support/Stepping.h"

namespace fs {
namespace {

TEST(ExplorerBot, WalksThroughTheFirstPortalAtEveryFrameRate) {
  for (float fps : {30.f, 60.f, 144.f, 300.f}) {
    SCOPED_TRACE(fps);
    Log::Capture log;
    GameRun run(KeyValueStore::InMemory());
    ExplorerBot bot(run.world);
    StepSeconds(run.world, 35.f, fps);  // the pack, the chest by the road and the loot on the way, then the portal
    EXPECT_GE(bot.report().kills, 3) << bot.Summary();
    EXPECT_GE(bot.report().casts, 1) << "the pack gets a fireball: " << bot.Summary();
    EXPECT_TRUE(log.Contains("[BOT] casts fire at a pack of")) << bot.Summary();
    EXPECT_GE(bot.report().chestsOpened, 1) << "the chest by the road: " << bot.Summary();
    EXPECT_GE(bot.report().mapsEntered, 1) << bot.Summary();
    EXPECT_EQ(bot.report().route.rfind("ImperialRoad/0 > ImperialRoad/1", 0), 0u) << bot.Summary();
  }
}

}  // namespace
}  // namespace fs

namespace fs {
namespace {

// Bramble Pass: the bot signs fire for both fire slabs on its way and lights them (the bramble wall
// before the next portal and the rock on the shelf).
TEST(ExplorerBot, LightsTheSlabsOnItsRoute) {
  Log::Capture log;
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "ImperialRoad");
  progress->SetInt("MAP1", 1);
  GameRun run(std::move(progress));
  ExplorerBot bot(run.world);
  StepSeconds(run.world, 40.f);
  EXPECT_GE(bot.report().slabsLit, 2) << bot.Summary();  // both, and again on a later visit
  EXPECT_TRUE(log.Contains("[BOT] ImperialRoad/1: lit the Fire slab")) << bot.Summary();
}

}  // namespace
}  // namespace fs
