// The fifteen missions on the game's own content: each mission's maps, entered with the mission
// selected, hold exactly its marked objects; taking or defeating them all completes the mission and
// stores its star.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Map.h"
#include "enemies/AiBarrelMan.h"
#include "enemies/Enemy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/CollectableItem.h"
#include "quests/MissionObj.h"
#include "quests/MissionSO.h"
#include "support/GameRun.h"
#include "world/PopupFeedback.h"

namespace fs {
namespace {

struct MissionCase {
  const char* mission;
  const char* zone;
  std::vector<int> maps;  // where its marked objects are
};

const MissionCase kMissions[] = {
    {"MissionForestA", "Forest", {0}},   {"MissionForestB", "Forest", {0}},    {"MissionForestC", "Forest", {1}},
    {"MissionForestD", "Forest", {0}},   {"MissionForestE", "Forest", {0, 1}}, {"MissionIslandsA", "Islands", {0}},
    {"MissionIslandsB", "Islands", {0}}, {"MissionIslandsC", "Islands", {0}},  {"MissionIslandsD", "Islands", {0}},
    {"MissionIslandsE", "Islands", {0}}, {"MissionCloudsA", "Clouds", {0}},    {"MissionCloudsB", "Clouds", {0}},
    {"MissionCloudsC", "Clouds", {1}},   {"MissionCloudsD", "Clouds", {0}},    {"MissionCloudsE", "Clouds", {1}},
};

// The marked objects on the current map that count for `mission` (inverted ones never do).
std::vector<MissionObj*> Counting(Game& game, const MissionSO* mission) {
  std::vector<MissionObj*> out;
  for (MissionObj* o : game.map->gameObject().GetComponentsInChildren<MissionObj>(true))
    if (!o->gameObject().beingDestroyed() && !o->invertActivation && o->scriptableMission.Get() == mission)
      out.push_back(o);
  return out;
}

TEST(MissionContent, EveryMissionsMarkedObjectsCompleteItAndStoreItsStar) {
  for (const MissionCase& c : kMissions) {
    SCOPED_TRACE(c.mission);
    GameRun run;
    // The one-time pop-up of the first material (it freezes the world until pressed) was seen.
    run.progress().SetInt(PopupFeedback::kKey, 1);
    run.Play(1.f);
    MissionSO* mission = run.store.Load<MissionSO>(std::string("Missions/") + c.mission);
    ASSERT_NE(mission, nullptr);
    PlayerTPS* player = OVBehaviour::player<PlayerTPS>();
    ASSERT_NE(player, nullptr);
    player->SetMission(mission);
    int found = 0;
    for (int map : c.maps) {
      SCOPED_TRACE(map);
      run.game()->LoadMap(c.zone, map, 0);
      run.Play(1.5f);
      // Other missions' objects are gone; this mission's are there, active.
      for (MissionObj* o : run.game()->map->gameObject().GetComponentsInChildren<MissionObj>(true)) {
        if (o->gameObject().beingDestroyed()) continue;
        EXPECT_EQ(o->scriptableMission.Get() == mission, !o->invertActivation) << o->gameObject().name();
      }
      for (MissionObj* o : Counting(*run.game(), mission)) {
        SCOPED_TRACE(o->gameObject().name());
        ++found;
        EXPECT_TRUE(o->gameObject().activeInHierarchy());
        EXPECT_FALSE(mission->missionComplete);
        // It stands on the floor of its anchor (nothing fell off the map or into the water).
        const Transform* anchor = o->transform().parent();
        while (anchor && anchor->gameObject().name().rfind("Anchor_", 0) != 0) anchor = anchor->parent();
        ASSERT_NE(anchor, nullptr);
        EXPECT_NEAR(o->transform().position().y, anchor->position().y, 2.f);
        if (o->gameObject().GetComponent<CollectableItem>()) {
          // The player steps onto it and takes it.
          player->controller->SetPosition(o->transform().position() + Vector3{0.f, 0.5f, 0.f});
        } else if (auto* barrel = o->gameObject().GetComponent<AiBarrelMan>()) {
          barrel->Explode();  // blows shrug off a barrel man: its explosion counts
        } else if (auto* enemy = o->gameObject().GetComponent<Enemy>()) {
          enemy->TakeDamage(1e6f);
          EXPECT_FALSE(enemy->isAlive);
        } else {
          ADD_FAILURE() << "a marked object that is neither a pickup nor an enemy";
        }
        run.Play(2.f);
        EXPECT_EQ(mission->currentcompletion, found);
      }
      run.Play(2.f);
    }
    EXPECT_EQ(found, mission->maxCompletion);
    EXPECT_EQ(mission->currentcompletion, mission->maxCompletion);
    EXPECT_TRUE(mission->missionComplete);
    EXPECT_EQ(run.progress().GetInt(std::string(c.mission) + "Complete"), 1);
    EXPECT_EQ(run.progress().GetInt(std::string(c.mission) + "CompletionStade"), mission->maxCompletion);
    // The map entered again keeps them counted: nothing counts twice.
    run.game()->LoadMap(c.zone, c.maps.back(), 0);
    run.Play(1.5f);
    EXPECT_EQ(mission->currentcompletion, mission->maxCompletion);
  }
}

// The forest's bandit camp is there while another mission is played (it is marked inverted for the
// grove's mission): defeating it counts for nothing.
TEST(MissionContent, TheBanditCampDefeatedDuringAnotherMissionCountsForNone) {
  GameRun run;
  run.Play(1.f);
  MissionSO* played = run.store.Load<MissionSO>("Missions/MissionForestB");
  MissionSO* grove = run.store.Load<MissionSO>("Missions/MissionForestE");
  ASSERT_TRUE(played && grove);
  OVBehaviour::player<PlayerTPS>()->SetMission(played);
  run.game()->LoadMap("Forest", 0, 0);
  run.Play(1.5f);
  int camp = 0;
  for (MissionObj* o : run.game()->map->gameObject().GetComponentsInChildren<MissionObj>(true)) {
    if (o->gameObject().beingDestroyed() || !o->invertActivation) continue;
    EXPECT_EQ(o->scriptableMission.Get(), grove);
    if (auto* enemy = o->gameObject().GetComponent<Enemy>()) {
      ++camp;
      enemy->TakeDamage(1e6f);
      EXPECT_FALSE(enemy->isAlive);
    }
  }
  EXPECT_EQ(camp, 3);
  run.Play(3.f);
  EXPECT_EQ(grove->currentcompletion, 0);
  EXPECT_EQ(run.progress().GetInt("MissionForestECompletionStade", 0), 0);
  EXPECT_EQ(played->currentcompletion, 0);
}

}  // namespace
}  // namespace fs
