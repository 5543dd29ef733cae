// The wind puzzles of "Whispering Woods": one wind slab switches on the tornadoes (two up-currents
// over the lake and a forward current that carries the player up onto the plateau), the other sails
// the wind ship across the lake with the player held on its deck. A ride cut short by a death and a
// retry leaves the player in full control.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/ElementSlab.h"
#include "world/TornadoActivable.h"
#include "world/WindShip.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

void LightWindSlab(WorldStage& s, const std::string& slab) {
  s.run->data()->SetElementUnlocked("Wind");
  ASSERT_TRUE(s.LightSlab(slab, "321")) << slab;
}

TEST(WhisperingWoods, TheWindSlabRaisesTheTornadoesAndTheForwardOneCarriesOntoThePlateau) {
  WorldStage s("Forest", 0);
  const std::string group = "Anchors/Anchor_Obstacles_0/Tornadoes";
  auto* tornadoes = s.Get<TornadoActivable>(group);
  ASSERT_NE(tornadoes, nullptr);
  ASSERT_EQ(s.Find(group)->childCount(), 3);
  for (Transform* t : s.Find(group)->children()) EXPECT_FALSE(t->gameObject().activeSelf());
  int raised = 0;
  tornadoes->activated.AddListener([&raised] { ++raised; });
  LightWindSlab(s, "Anchors/Anchor_Slabs_0/WindSlab");
  EXPECT_EQ(raised, 1);  // the base interaction
  for (Transform* t : s.Find(group)->children()) EXPECT_TRUE(t->gameObject().activeSelf()) << t->gameObject().name();
  // Round the lake's west end to the forward current before the plateau (top 10).
  Transform* forward = s.Find(group + "/Forward");
  Transform* goal = s.Find(group + "/Forward/Goal");
  s.PlaceAt(forward->position() + Vector3(8.f, 0.5f, 0.f));
  s.WalkTo(forward->position(), 2.f, 0.5f);
  s.run->Play(2.5f);
  EXPECT_TRUE(s.player()->controller->canMove);
  s.run->Play(1.f);
  EXPECT_NEAR(s.run->playerPosition().y, 10.f, 0.5f);  // on the plateau
  EXPECT_NEAR(s.run->playerPosition().z, goal->position().z, 1.5f);
}

TEST(WhisperingWoods, TheWindShipSailsThePlayerAcrossTheLake) {
  WorldStage s("Forest", 0);
  auto* ship = s.Get<WindShip>("Anchors/Anchor_Obstacles_1/WindShip");
  ASSERT_NE(ship, nullptr);
  const Vector3 goal = ship->goalPoint->position();
  LightWindSlab(s, "Anchors/Anchor_Slabs_1/WindSlab");
  EXPECT_TRUE(ship->_riding);
  EXPECT_FALSE(s.player()->controller->canMove);
  CamTPS* camera = OVBehaviour::cam<CamTPS>();
  float worst = 0.f;
  for (int i = 0; i < 4 * 60; ++i) {  // held on the deck the whole way
    s.run->Play(1.f / 60.f);
    worst = std::max(worst, Math::Magnitude(s.run->playerPosition() - ship->playerPos->position()));
    ASSERT_FALSE(s.player()->controller->canMove);
  }
  EXPECT_LT(worst, 0.3f);
  EXPECT_TRUE(camera->cutsceneVCam->isLive());  // filming the ship
  s.run->Play(1.5f);
  EXPECT_FALSE(ship->_riding);
  EXPECT_TRUE(s.player()->controller->canMove);
  EXPECT_FALSE(camera->cutsceneVCam->isLive());
  EXPECT_NEAR(ship->ship->position().z, goal.z, 0.01f);
  // Off the deck onto the far shore.
  EXPECT_TRUE(s.WalkTo(goal + Vector3(0.f, 0.f, 10.f), 2.f));
  EXPECT_NEAR(s.run->playerPosition().y, 0.f, 0.3f);
}

TEST(WhisperingWoods, DeathOnTheWindShipThenARetryGivesFullControlBack) {
  WorldStage s("Forest", 0);
  auto* ship = s.Get<WindShip>("Anchors/Anchor_Obstacles_1/WindShip");
  ASSERT_NE(ship, nullptr);
  LightWindSlab(s, "Anchors/Anchor_Slabs_1/WindSlab");
  s.run->Play(1.f);
  s.player()->TakeDamage(1000.f);
  s.run->Play(0.5f);
  EXPECT_FALSE(ship->_riding);  // no longer held
  const Vector3 where = s.run->playerPosition();
  s.run->Play(1.f);
  EXPECT_LT(Math::Magnitude(s.run->playerPosition() - where), 0.5f);  // not dragged along
  s.player()->currentHP = s.player()->baseHP;
  s.game()->ReloadMapTuto();
  s.run->Play(2.f);
  EXPECT_TRUE(s.player()->controller->canMove);
  EXPECT_FALSE(OVBehaviour::cam<CamTPS>()->cutsceneVCam->isLive());
  const Vector3 start = s.run->playerPosition();
  s.Walk(Vector3(1.f, 0.f, 0.f), 0.5f);
  EXPECT_GT(Math::Magnitude(s.run->playerPosition() - start), 2.f);
}

}  // namespace
}  // namespace fs
