// The explorer bot on the game's own content: from the second road's start it crosses the ravine and
// walks into the forward portal whatever the frame rate (a window without vsync runs hundreds of
// frames a second). The first road's way on stays shut until its guards are beaten.
#include <gtest/gtest.h>

#include "app/ExplorerBot.h"
#include "platform/runtime/Log.h"
#include "support/GameRun.h"

namespace fs {
namespace {

TEST(ExplorerBot, WalksThroughTheFirstPortalAtEveryFrameRate) {
  for (float fps : {30.f, 60.f, 144.f, 300.f}) {
    SCOPED_TRACE(fps);
    Log::Capture log;
    auto progress = KeyValueStore::InMemory();
    progress->SetString("ZONE1", "ImperialRoad");
    progress->SetInt("MAP1", 1);
    GameRun run(std::move(progress));
    ExplorerBot bot(run.world);
    for (int i = 0; i < static_cast<int>(20.f * fps); ++i) run.world.Step(1.f / fps);
    EXPECT_GE(bot.report().mapsEntered, 1) << bot.Summary();
    EXPECT_EQ(bot.report().route.rfind("ImperialRoad/1 > ImperialRoad/2", 0), 0u) << bot.Summary();
  }
}

}  // namespace
}  // namespace fs
