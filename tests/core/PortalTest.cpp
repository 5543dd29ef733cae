// Portals on the game's own maps: walking through one travels (forward portals count a won level and
// ask for an interstitial first, backward ones do not), locked ones refuse, unlocks are stored.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/Map.h"
#include "core/Portal.h"
#include "enemies/Enemy.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"

namespace fs {
namespace {

int Count(const Log::Capture& log, const std::string& start) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text.rfind(start, 0) == 0;
  return n;
}

Portal* PortalOf(GameRun& run, int n) { return run.game()->map->portalsPoints.at(static_cast<size_t>(n)).Get(); }

// The first road's way on opens once its guards are beaten; the tests open it themselves.
void OpenTheFirstRoad(GameRun& run) { run.game()->map->portalsPoints.at(1)->Unlock(); }

// Puts the player inside portal n of the loaded map and lets the trip run. A portal locked until its
// guards fall (the first road's exit) is opened first.
void WalkInto(GameRun& run, int n) {
  Portal* p = PortalOf(run, n);
  if (p->_isLocked && p->unlockType == UnlockType::EnemiesCleared) p->Unlock();
  OVBehaviour::player<PlayerTPS>()->controller->SetPosition(PortalOf(run, n)->transform().position());
  run.Play(1.f);
}

TEST(Portal, AForwardPortalCountsALevelAsksForAnInterstitialAndTravels) {
  GameRun run;
  run.Play(2.f);
  OpenTheFirstRoad(run);
  int level = run.data()->GetLevel();
  Log::Capture log;
  WalkInto(run, 1);
  EXPECT_EQ(run.game()->map->mapID, 1);
  EXPECT_EQ(run.data()->GetCurrentMap(), 1);
  EXPECT_EQ(run.data()->GetCurrentPortal(), 0);
  EXPECT_EQ(run.data()->GetLevel(), level + 1);
  EXPECT_EQ(Count(log, "[OVAds] interstitial requested"), 1);
  // The player stands 20 units in front of the arrival portal, outside its volume.
  Vector3 arrival = PortalOf(run, 0)->transform().position() + PortalOf(run, 0)->transform().forward() * 20.f;
  EXPECT_NEAR(Math::Distance(run.playerPosition() * Vector3(1, 0, 1), arrival * Vector3(1, 0, 1)), 0.f, 0.5f);
}

TEST(Portal, ABackwardPortalTravelsWithoutAnInterstitialOrALevel) {
  GameRun run;
  run.Play(2.f);
  OpenTheFirstRoad(run);
  WalkInto(run, 1);  // to the second road
  int level = run.data()->GetLevel();
  Log::Capture log;
  WalkInto(run, 0);  // back to the first
  EXPECT_EQ(run.game()->map->mapID, 0);
  EXPECT_EQ(run.data()->GetCurrentPortal(), 1);
  EXPECT_EQ(run.data()->GetLevel(), level);
  EXPECT_EQ(Count(log, "[OVAds] interstitial requested"), 0);
}

TEST(Portal, OnlyExactlyNextOrOptionalCountsAWonLevel) {
  GameRun run;
  run.Play(2.f);
  Portal* p = PortalOf(run, 1);
  struct Case {
    int type;
    bool counts;
  };
  for (Case c : {Case{2, true}, Case{4, true}, Case{6, false}, Case{1, false}, Case{16, false}, Case{10, false}}) {
    int level = run.data()->GetLevel();
    p->portalType = static_cast<PortalType>(c.type);
    p->DataWin();
    EXPECT_EQ(run.data()->GetLevel(), level + (c.counts ? 1 : 0)) << "type " << c.type;
  }
}

TEST(Portal, ALockedPortalRefusesAndAnUnlockIsStored) {
  GameRun run;
  run.Play(2.f);
  run.game()->LoadMap("Hub", 0, 0);
  run.Play(1.f);
  Portal* locked = PortalOf(run, 1);
  ASSERT_TRUE(locked->_isLocked);
  ASSERT_TRUE(locked->textToUnlock);
  EXPECT_EQ(locked->textToUnlock->text, "Clear previous zone !");  // the hint above it
  WalkInto(run, 1);
  EXPECT_EQ(run.game()->currentZone, "Hub");
  EXPECT_FALSE(locked->once);

  locked->Unlock();
  EXPECT_FALSE(locked->textToUnlock->gameObject().activeSelf());  // no hint above an open portal
  EXPECT_FALSE(locked->_isLocked);
  EXPECT_FALSE(locked->Has(PortalType::Locked));
  EXPECT_TRUE(run.data()->GetDataUnlock("Hub01"));
  // The next visit finds it unlocked.
  run.game()->LoadMap("Hub", 0, 0);
  run.Play(1.f);
  EXPECT_FALSE(PortalOf(run, 1)->_isLocked);
  EXPECT_TRUE(PortalOf(run, 2)->_isLocked);
}

TEST(Portal, TheUnlockTextCountsLivingGuards) {
  GameRun run;
  run.Play(2.f);
  Portal* p = PortalOf(run, 1);
  GameObject& hint = *run.world.CreateObject("Hint");
  p->textToUnlock = hint.AddComponent<Text>();
  p->unlockType = UnlockType::EnemiesCleared;
  p->portalType = PortalType::Locked;
  p->SetPortalAppearance();
  p->enemies.clear();  // the map's own guards
  std::vector<Enemy*> guards;
  for (int i = 0; i < 3; ++i) {
    Enemy* e = run.world.CreateObject("Guard")->AddComponent<Enemy>();
    p->enemies.emplace_back(e);
    guards.push_back(e);
  }
  p->CheckEnemiesCleared();
  EXPECT_EQ(p->textToUnlock->text, "3 enemies left");
  EXPECT_TRUE(p->_isLocked);
  for (Enemy* e : guards) e->isAlive = false;
  p->CheckEnemiesCleared();
  EXPECT_EQ(p->textToUnlock->text, "0 enemies left");
  EXPECT_FALSE(p->_isLocked);
}

// Makes portal n of the loaded map an open forward portal to (zone, map, portal).
Portal* OpenForward(GameRun& run, int n, const std::string& zone, int map, int portal) {
  Portal* p = PortalOf(run, n);
  p->zone = zone;
  p->nextMap = map;
  p->portalID = portal;
  p->portalType = PortalType::Next;
  p->SetPortalAppearance();
  p->_isLocked = false;
  return p;
}

TEST(Portal, APortalToAMissingMapRefusesAndLeavesThePlayerAsItWas) {
  GameRun run;
  run.Play(2.f);
  run.game()->LoadMap("Forest", 0, 0);  // a map where the hub button is usable
  run.Play(1.f);
  Map* before = run.game()->map.Get();
  Button* hub = ButtonManagerTPS::Instance->bHub.Get();
  ASSERT_TRUE(hub && hub->interactable);
  Portal* p = OpenForward(run, 1, "Nowhere", 0, 0);
  int level = run.data()->GetLevel();
  Log::Capture log;
  WalkInto(run, 1);
  int errors = 0;
  for (auto& l : log.lines()) errors += l.level == Log::Level::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(run.game()->map.Get(), before);
  EXPECT_FALSE(p->once);  // it can be tried again
  EXPECT_EQ(run.data()->GetLevel(), level);
  EXPECT_EQ(run.data()->GetCurrentZone(), "Forest");
  EXPECT_TRUE(OVBehaviour::player<PlayerTPS>()->controller->canMove);
  EXPECT_TRUE(hub->interactable);  // not switched for the zone that was never reached
  EXPECT_EQ(Count(log, "[OVAds] interstitial requested"), 0);

  // Mended, the same portal travels.
  p->zone = "Islands";
  OVBehaviour::player<PlayerTPS>()->controller->SetPosition(Vector3(0, 0, 0));
  run.Play(0.5f);
  WalkInto(run, 1);
  EXPECT_EQ(run.game()->currentZone, "Islands");
}

TEST(Portal, NothingHurtsThePlayerBetweenThePortalAndTheDestination) {
  GameRun run;
  run.Play(2.f);
  OpenForward(run, 1, "ImperialRoad", 1, 0);
  PlayerTPS* player = OVBehaviour::player<PlayerTPS>();
  player->controller->SetPosition(PortalOf(run, 1)->transform().position());
  for (int i = 0; i < 60 && !run.game()->tripPending(); ++i) run.world.Step(1.f / 60.f);
  ASSERT_TRUE(run.game()->tripPending());
  auto health = [player] { return player->currentHP + player->currentExtraHP + player->currentShieldHP; };
  float before = health();
  player->TakeDamage(1000.f);  // a hit landing during the wipe
  EXPECT_EQ(health(), before);
  run.Play(1.f);
  EXPECT_FALSE(run.game()->tripPending());
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_EQ(run.game()->currentMap, "1");
  player->TakeDamage(1.f);  // on the destination, damage counts again
  EXPECT_LT(health(), before);
}

TEST(Portal, TheUnlockKeyIsTheZoneTheMapNumberAndThePortalIndex) {
  GameRun run;
  run.Play(2.f);
  run.game()->LoadMap("Hub", 0, 0);
  run.Play(1.f);
  run.game()->map->mapID = 100;  // the designer's number is not the map's number
  PortalOf(run, 2)->Unlock();
  EXPECT_TRUE(run.data()->GetDataUnlock("Hub02"));
  EXPECT_FALSE(run.data()->HasKey("Hub1002"));
}

TEST(Portal, AStoredUnlockSurvivesARestartAndShowsAtOnce) {
  auto store = KeyValueStore::InMemory();
  store->SetString("ZONE1", "Hub");
  store->SetInt("MAP1", 0);
  store->SetInt("PORTAL1", 0);
  store->SetInt("Hub031", 1);  // the third zone portal was unlocked in an earlier run
  GameRun run(std::move(store));
  run.Play(1.f);
  ASSERT_EQ(run.game()->currentZone, "Hub");
  Portal* p = PortalOf(run, 3);
  EXPECT_FALSE(p->_isLocked);
  EXPECT_FALSE(p->Has(PortalType::Locked));
  ASSERT_TRUE(p->portalMesh);
  EXPECT_EQ(p->portalMesh->materials.front(), p->nextMat);
  EXPECT_TRUE(PortalOf(run, 1)->_isLocked);
}

}  // namespace
}  // namespace fs
