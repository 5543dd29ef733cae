// Stored progress that names what the content cannot hold starts the game from the fallbacks, and
// every map load leaves the store checkpointed.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Map.h"
#include "platform/runtime/Log.h"
#include "platform/storage/TempFolder.h"
#include "support/GameRun.h"

namespace fs {
namespace {

// Both tests run the whole game on a prepared store and then look at the outcome: the zone it
// ended up in and the size of its log lines, or the store's checkpoint count before and after each
// load.
TEST(HostileProgress, AZoneNameTheFileSystemRefusesStartsTheFirstMap) {
  for (size_t length : {size_t(255), size_t(256), size_t(4096), size_t(1) << 20}) {
    SCOPED_TRACE(length);
    auto progress = KeyValueStore::InMemory();
    progress->SetString("ZONE1", std::string(length, 'Z'));
    progress->SetInt("MAP1", 0);
    Log::Capture log;
    GameRun run(std::move(progress));
    run.Play(3.f);
    ASSERT_NE(run.game()->map.Get(), nullptr);
    EXPECT_EQ(run.game()->currentZone, "ImperialRoad");
    // A message that quotes the zone name must shorten it, or the longest case would log a line of
    // over a million characters.
    for (const Log::Line& l : log.lines()) EXPECT_LT(l.text.size(), 400u) << l.text.substr(0, 100);
  }
}

TEST(HostileProgress, EveryMapLoadCheckpointsTheStore) {
  test::TempFolder dir;
  auto progress = KeyValueStore::OpenFolder(dir.path());
  ASSERT_TRUE(progress->persistent());
  // Taken before the move below; the run then holds the store, so this pointer is used only while
  // the run lives.
  KeyValueStore* store = progress.get();
  Log::Capture log;
  GameRun run(std::move(progress));
  const uint64_t atOpen = store->diskCheckpoints();
  run.Play(3.f);
  ASSERT_NE(run.game()->map.Get(), nullptr);
  // Finish the background save before reading the counter.
  EXPECT_TRUE(store->FinishBackgroundSave());
  const uint64_t afterFirst = store->diskCheckpoints();
  EXPECT_GT(afterFirst, atOpen);
  run.game()->LoadMap("ImperialRoad", 1, 0);
  run.Play(3.f);
  EXPECT_EQ(run.game()->currentMap, "1");
  EXPECT_TRUE(store->FinishBackgroundSave());
  EXPECT_GT(store->diskCheckpoints(), afterFirst);
}

}  // namespace
}  // namespace fs
