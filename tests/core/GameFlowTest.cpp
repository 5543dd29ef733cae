// The run on the game's own content: the first start, restarts, map loads through Home to Playing,
// the water recovery, and stored positions that no longer exist.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuLose.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "support/GameRun.h"

namespace fs {
namespace {

using ::testing::ElementsAre;

int Lines(const Log::Capture& log, const std::string& start) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text.rfind(start, 0) == 0;
  return n;
}

TEST(GameFlow, FreshInstallStartsOnTheFirstRoadAndPlays) {
  Log::Capture log;
  GameRun run;
  run.Play(2.f);
  Game* game = run.game();
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_THAT(run.changes, ElementsAre(States::Home, States::Playing));
  ASSERT_TRUE(game->map);
  EXPECT_EQ(game->map->name(), "Map0");
  EXPECT_EQ(game->currentZone, "ImperialRoad");
  EXPECT_EQ(run.data()->GetCurrentZone(), "ImperialRoad");
  EXPECT_EQ(run.data()->GetCurrentMap(), 0);
  EXPECT_EQ(run.data()->GetCurrentPortal(), 0);
  Vector3 p = run.playerPosition();
  EXPECT_NEAR(p.x, 0.f, 1e-3f);
  EXPECT_NEAR(p.z, 15.f, 1e-3f);
  EXPECT_NEAR(p.y, 0.f, 0.1f);  // standing on the ground
  EXPECT_NEAR(Math::Angle(OVBehaviour::player()->transform().forward(), Vec3::forward), 0.f, 0.01f);
  EXPECT_FALSE(ButtonManagerTPS::Instance->bHub->interactable);
  // The map's name shows as the zone title, fading out over 3 s.
  Text* title = LabelManager::Instance->tZone.Get();
  EXPECT_EQ(title->text, "Imperial Road");
  EXPECT_GT(title->color.a, 0.f);
  run.Play(3.f);
  EXPECT_FLOAT_EQ(title->color.a, 0.f);
  EXPECT_EQ(Lines(log, "[OVAnalytics] game_started"), 1);
  EXPECT_EQ(Lines(log, "[OVAds] interstitial requested"), 0);  // a first start shows no advertisement
}

TEST(GameFlow, ARestartReloadsTheStoredMapBehindAnInterstitial) {
  std::string folder = ::testing::TempDir() + "/fiveseals-restart";
  std::filesystem::remove_all(folder);
  {
    GameRun first(KeyValueStore::OpenFolder(folder));
    first.Play(1.f);
    first.game()->LoadMap("ImperialRoad", 2, 1);
    first.Play(1.f);
    EXPECT_EQ(first.data()->GetCurrentMap(), 2);
    first.world.Quit();
  }
  Log::Capture log;
  GameRun second(KeyValueStore::OpenFolder(folder));
  second.Play(1.f);
  EXPECT_EQ(Lines(log, "[OVAds] interstitial requested"), 1);
  ASSERT_TRUE(second.game()->map);
  EXPECT_EQ(second.game()->map->mapID, 2);
  EXPECT_EQ(second.game()->currentPortal, "1");
  EXPECT_TRUE(ButtonManagerTPS::Instance->bHub->interactable == false);  // still the Imperial Road
  std::filesystem::remove_all(folder);
}

TEST(GameFlow, EveryLoadGoesThroughHomeToPlayingAndReplacesTheMap) {
  Log::Capture log;
  GameRun run;
  run.Play(1.f);
  run.changes.clear();
  // The sound service makes each category's source once, on its first sound: not counted here.
  // Nor the tutorial steps, which retire (and go) when play leaves their map.
  auto objectsBesideSound = [&run] {
    Transform& sound = OVBehaviour::ovManager()->soundManager->transform();
    size_t steps = 0;
    if (GameObject* tutorials = run.world.Find("Tutorials"))
      tutorials->transform().ForEachInHierarchy([&](Transform&) { ++steps; });
    return run.world.objectCount() - static_cast<size_t>(sound.childCount()) - steps;
  };
  size_t objects = objectsBesideSound();
  run.game()->LoadMap("Hub", 0, 2);
  run.Play(1.f);
  EXPECT_THAT(run.changes, ElementsAre(States::Home, States::Playing));
  EXPECT_EQ(run.game()->map->mapID, 100);  // the designer's number; the map's own number is 0
  EXPECT_EQ(run.game()->currentMap, "0");
  EXPECT_EQ(run.game()->currentZone, "Hub");
  // Portal 2 of the hub stands at (45, 0, 5) facing -X: the player steps out 20 units in front of it.
  EXPECT_NEAR(run.playerPosition().x, 25.f, 1e-3f);
  EXPECT_NEAR(run.playerPosition().z, 5.f, 1e-3f);
  EXPECT_FALSE(ButtonManagerTPS::Instance->bHub->interactable);  // the hub itself
  run.game()->LoadMap("ImperialRoad", 1, 0);
  run.Play(1.f);
  run.game()->LoadMap("ImperialRoad", 0, 0);
  run.Play(1.f);
  EXPECT_EQ(objectsBesideSound(), objects);  // nothing of the earlier maps stays behind
  EXPECT_EQ(Lines(log, "[OVAnalytics] game_started"), 4);
}

TEST(GameFlow, TheRadialWipeCoversTheScreenFromAQuarterToHalfASecond) {
  GameRun run;
  run.Play(1.f);
  LabelManager* labels = LabelManager::Instance.Get();
  Image* in = labels->radialResetIn.Get();
  Image* out = labels->radialResetOut.Get();
  labels->RadialLoad();
  EXPECT_TRUE(in->gameObject().activeSelf());
  EXPECT_FALSE(out->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(in->fillAmount, 0.f);
  run.Play(0.125f);
  EXPECT_NEAR(in->fillAmount, 0.5f, 0.05f);  // linear
  run.Play(0.15f);
  EXPECT_FLOAT_EQ(in->fillAmount, 1.f);
  run.Play(0.2f);  // 0.475 s: still covered by the first half
  EXPECT_TRUE(in->gameObject().activeSelf());
  run.Play(0.1f);  // 0.575 s: the second half uncovers
  EXPECT_TRUE(out->gameObject().activeSelf());
  EXPECT_FALSE(in->gameObject().activeSelf());
  EXPECT_LT(out->fillAmount, 1.f);
  run.Play(0.5f);
  EXPECT_FLOAT_EQ(out->fillAmount, 0.f);
}

TEST(GameFlow, StateChangesOnlyWhenTheyChangeSomething) {
  GameRun run;
  run.Play(1.f);
  run.changes.clear();
  run.game()->SetState(States::Playing);
  EXPECT_TRUE(run.changes.empty());
  run.game()->SetState(States::Home);
  run.game()->Win();
  run.game()->Lose();
  EXPECT_THAT(run.changes, ElementsAre(States::Home));
  run.game()->SetState(States::Playing);
  run.game()->Lose();
  EXPECT_EQ(run.game()->state(), States::Lose);
  EXPECT_TRUE(run.game()->menuLose->gameObject().activeSelf());
  EXPECT_TRUE(run.game()->menuGame->gameObject().activeSelf());  // the HUD stays under the lose screen
}

TEST(GameFlow, ASecondWaterFallDuringTheRecoveryDoesNothing) {
  Log::Capture log;
  GameRun run;
  run.Play(1.f);
  int before = Lines(log, "[OVAds] interstitial requested");
  run.game()->WaterDamaged();
  run.Play(0.1f);
  run.game()->WaterDamaged();
  EXPECT_EQ(Lines(log, "[OVAds] interstitial requested"), before + 1);
  run.Play(0.5f);
  EXPECT_FALSE(run.game()->_onceWater);
}

TEST(GameFlow, StoredPositionsThatDoNotExistFallBackSafely) {
  struct Case {
    const char* zone;
    int map;
    int portal;
  };
  for (Case c : {Case{"Nowhere", 0, 0}, Case{"../../etc", 0, 0}, Case{"ImperialRoad", 99, 0}}) {
    auto progress = KeyValueStore::InMemory();
    progress->SetString("ZONE1", c.zone);
    progress->SetInt("MAP1", c.map);
    progress->SetInt("PORTAL1", c.portal);
    progress->SetInt("PLAYERCOINS1", 42);
    Log::Capture log;
    GameRun run(std::move(progress));
    run.Play(2.f);
    ASSERT_TRUE(run.game()->map) << c.zone;
    EXPECT_EQ(run.game()->currentZone, "ImperialRoad") << c.zone;
    EXPECT_EQ(run.game()->map->mapID, 0) << c.zone;
    EXPECT_NEAR(run.playerPosition().z, 15.f, 1e-3f) << c.zone;
    EXPECT_EQ(run.progress().GetInt("PLAYERCOINS1"), 42) << c.zone;
    EXPECT_GE(log.CountLevel(Log::Level::Error), 1) << c.zone;
  }

  // A portal number the map does not have: portal 0, with one warning.
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "ImperialRoad");
  progress->SetInt("PORTAL1", 7);
  Log::Capture log;
  GameRun run(std::move(progress));
  run.Play(2.f);
  EXPECT_EQ(log.Count(Log::Level::Warning, "map 'Map0' has no portal 7; the player enters at portal 0"), 1);
  EXPECT_NEAR(run.playerPosition().z, -7.f, 1e-3f);  // portal 0 at (0, 0, -27), 20 ahead
}

}  // namespace
}  // namespace fs
