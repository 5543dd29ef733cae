// The collapsing arena of "Sunken Grove": its four floor pieces blink red when the forest boss is
// down to half its health, sink four seconds later with a water burst, and drop only once; the
// boss's death unlocks water once and shows the dojo; during the pieces' mission they start sunk.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "enemies/Enemy.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "quests/MissionSO.h"
#include "world/DroppableTerrainController.h"
#include "world/DroppableTerrainZone.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

constexpr const char* kArena = "Anchors/Anchor_Obstacles_4/CollapsingArena";

struct Grove {
  WorldStage s{"Forest", 1};
  DroppableTerrainController* arena = s.Get<DroppableTerrainController>(kArena);
  Enemy* boss() { return arena->enemy.Get(); }
  DroppableTerrainZone* piece(int i) { return arena->terrainZones[static_cast<size_t>(i)].Get(); }
  Color tile(int i) { return piece(i)->mesh->materials.front().GetColor("_Color"); }
};

TEST(SunkenGrove, TheFloorBlinksAtHalfTheBossHealthThenSinksOnce) {
  Grove g;
  ASSERT_NE(g.arena, nullptr);
  ASSERT_EQ(g.arena->terrainZones.size(), 4u);
  ASSERT_NE(g.boss(), nullptr);
  EXPECT_FLOAT_EQ(g.arena->dropfloat, 100.f);
  const Color rest = g.tile(0);
  const float floorY = g.piece(0)->transform().position().y;
  g.boss()->health = 101.f;
  g.s.run->Play(0.5f);
  EXPECT_FALSE(g.arena->isDropped);
  g.boss()->health = 100.f;
  g.s.world().Step(1.f / 60.f);
  EXPECT_TRUE(g.arena->isDropped);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(g.piece(i)->dropped) << i;
  g.s.run->Play(0.25f);
  EXPECT_GT(g.tile(0).r - g.tile(0).g, rest.r - rest.g + 0.3f);  // towards red
  g.boss()->health = 40.f;                                       // more damage: no second drop
  g.s.run->Play(3.5f);
  EXPECT_FALSE(g.piece(0)->sunk);
  EXPECT_NEAR(g.piece(0)->transform().position().y, floorY, 1e-3f);
  const int trashBefore = g.s.game()->trash->childCount();
  g.s.run->Play(0.4f);  // 4 s after the drop
  EXPECT_TRUE(g.piece(0)->sunk);
  EXPECT_EQ(g.tile(0), Color::White());
  EXPECT_GE(g.s.game()->trash->childCount(), trashBefore + 4);  // a water burst per piece
  g.s.run->Play(5.f);
  EXPECT_NEAR(g.piece(0)->transform().position().y, floorY - g.piece(0)->distance / 2.f, 0.5f);  // linear
  g.s.run->Play(5.5f);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(g.piece(i)->transform().position().y, floorY - g.piece(i)->distance, 1e-3f) << i;
  EXPECT_EQ(g.tile(0), Color::White());
}

TEST(SunkenGrove, TheBossDeathUnlocksWaterAndShowsTheDojo) {
  Grove g;
  ASSERT_NE(g.arena, nullptr);
  DataManager* data = g.s.run->data();
  EXPECT_FALSE(data->GetElementUnlock("Water"));
  g.arena->dojo->SetActive(false);
  g.boss()->health = 0.f;
  g.s.world().Step(1.f / 60.f);
  EXPECT_TRUE(g.arena->bossDead);
  EXPECT_TRUE(data->GetElementUnlock("Water"));
  EXPECT_TRUE(g.arena->dojo->activeSelf());
  g.arena->dojo->SetActive(false);
  g.s.run->Play(0.5f);
  EXPECT_FALSE(g.arena->dojo->activeSelf());  // once: not shown again
}

TEST(SunkenGrove, DuringThePiecesMissionTheyStartSunkAndKeyNineUnlocksWind) {
  Grove g;
  ASSERT_NE(g.arena, nullptr);
  MissionSO* collapse = g.piece(0)->mission.Get();
  ASSERT_NE(collapse, nullptr);
  g.s.player()->currentMission = Ref<MissionSO>(collapse);
  g.s.game()->ReloadMapTuto();
  g.s.run->Play(1.f);
  auto* arena = g.s.Get<DroppableTerrainController>(kArena);
  ASSERT_NE(arena, nullptr);
  for (const auto& z : arena->terrainZones) EXPECT_TRUE(z->dropped);
  EXPECT_FALSE(arena->isDropped);  // the boss is whole
  // The developers' shortcut.
  EXPECT_FALSE(g.s.run->data()->GetElementUnlock("Wind"));
  g.s.world().GetModule<Input>().KeyDown("Keypad9");
  g.s.run->Play(0.1f);
  g.s.world().GetModule<Input>().KeyUp("Keypad9");
  EXPECT_TRUE(g.s.run->data()->GetElementUnlock("Wind"));
  g.s.player()->currentMission = Ref<MissionSO>();
}

}  // namespace
}  // namespace fs
