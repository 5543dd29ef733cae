// Hazards, boss volumes and the growing circle against the game's player: once per contact, the
// rest of 1 s, a hazard switched off during its rest, corpses that must not count as the player,
// and the log lines the game prints.
#include <gtest/gtest.h>

#include "combat/CombatStage.h"
#include "combat/DamageVolumes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

template <class T>
T* Volume(CombatStage& stage, const Vector3& at) {
  GameObject* g = stage.world.CreateObject("Volume");
  g->transform().SetPosition(at);
  BoxCollider* box = g->AddComponent<BoxCollider>();
  box->SetSize({3, 3, 3});
  box->SetTrigger(true);
  return g->AddComponent<T>();
}

TEST(DamageVolumes, AHazardHurtsOnceASecondAndAgainWhenSwitchedBackOn) {
  CombatStage stage;
  Vector3 home = stage.playerPosition();
  Vector3 hazardAt = home + Vector3(40, 0, 0);
  DamagingItem* hazard = Volume<DamagingItem>(stage, hazardAt + Vector3(0, 1, 0));
  stage.Play(0.1f);
  Log::Capture log;
  float health = stage.PlayerHealth();
  auto step = [&](const Vector3& at, float seconds) {
    stage.PlacePlayer(at);
    stage.Play(seconds);
  };
  step(hazardAt, 0.2f);  // in
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 2);
  step(home, 0.2f);  // out and in again within the second: nothing
  step(hazardAt, 0.2f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 2);
  step(home, 0.6f);  // after the second: it hurts again
  step(hazardAt, 0.2f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 4);
  EXPECT_EQ(log.Count("OWOWOWOWO"), 2);
  // Switched off during its rest and on again later: it hurts at the next touch.
  step(home, 0.1f);
  hazard->gameObject().SetActive(false);
  stage.Play(1.5f);
  hazard->gameObject().SetActive(true);
  step(hazardAt, 0.2f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 6);
  EXPECT_EQ(log.Count("OWOWOWOWO"), 3);
}

TEST(DamageVolumes, ACorpseInAHazardOrABossVolumeIsNotThePlayer) {
  CombatStage stage;
  Vector3 at = stage.playerPosition() + Vector3(40, 0, 0);
  Log::Capture log;
  Volume<DamagingItem>(stage, at + Vector3(0, 1, 0));
  EnemyUnit* boss = stage.StillBandit(at + Vector3(0, 0, 30));
  DamageFromBoss* bossVolume = Volume<DamageFromBoss>(stage, at + Vector3(0, 1, 0));
  bossVolume->enemy = boss;
  DamageCircle* circle = Volume<DamageCircle>(stage, at + Vector3(0, 1, 0));
  (void)circle;
  float health = stage.PlayerHealth();
  EnemyUnit* corpse = stage.StillBandit(at);
  corpse->TakeDamage(1000);
  ASSERT_EQ(corpse->tag(), "Player");
  corpse->transform().SetPosition(at + Vector3(0, 0.5f, 0));
  stage.Play(0.3f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health);
  EXPECT_EQ(log.Count("OWOWOWOWO"), 0);
  EXPECT_EQ(log.Count("Circle DAMAGE PLAYER !! "), 0);
}

TEST(DamageVolumes, ABossVolumeHurtsWhileItsBossLivesAndTheCircleOnlyTalks) {
  CombatStage stage;
  Vector3 home = stage.playerPosition();
  Vector3 at = home + Vector3(40, 0, 0);
  EnemyUnit* boss = stage.StillBandit(at + Vector3(0, 0, 30));
  DamageFromBoss* volume = Volume<DamageFromBoss>(stage, at + Vector3(0, 1, 0));
  volume->enemy = boss;
  volume->damage = 3;
  Vector3 circleAt = home + Vector3(-40, 0, 0);
  Volume<DamageCircle>(stage, circleAt + Vector3(0, 1, 0));
  stage.Play(0.1f);
  Log::Capture log;
  float health = stage.PlayerHealth();
  stage.PlacePlayer(at);
  stage.Play(0.2f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 3);
  // The boss dies: its volume is harmless.
  boss->TakeDamage(1000);
  stage.PlacePlayer(home);
  stage.Play(1.2f);
  stage.PlacePlayer(at);
  stage.Play(0.2f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 3);
  // The circle: a line in the log and no damage.
  stage.PlacePlayer(circleAt);
  stage.Play(0.2f);
  EXPECT_EQ(log.Count("Circle DAMAGE PLAYER !! "), 1);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 3);
}

TEST(DamageVolumes, TheSecondRoadHasASpikeStripAcrossTheWay) {
  ResourceStore store(kGameContent);
  GameObject* road = store.LoadTemplate("Maps/ImperialRoad/Map1");
  ASSERT_TRUE(road);
  std::vector<DamagingItem*> strips = road->GetComponentsInChildren<DamagingItem>(true);
  ASSERT_EQ(strips.size(), 1u);
  Collider* volume = strips[0]->gameObject().GetComponent<Collider>();
  ASSERT_TRUE(volume);
  EXPECT_TRUE(volume->isTrigger());
}

}  // namespace
}  // namespace fs
