// Moving scenery and clear-to-spawn: platforms go round their closed path in 40 s, all in step;
// objects bob between their height and a drawn rise; a guarded object shows after the last guard dies.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "enemies/Enemy.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/Stepping.h"
#include "world/CleanSpawn.h"
#include "world/FloatingObject.h"
#include "world/PlatformMove.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

// Compares the platforms with a position computed independently from the path. Speed is even over
// the whole lap instead of each leg taking equal time: after 10 s a platform is lap / 4, about
// 10.59 units along, already 0.59 past B, which the 0.1 tolerance tells apart from B itself.
TEST(PlatformMove, GoesRoundTheClosedPathInFortySecondsAllInStep) {
  World world;
  GameObject* root = world.CreateObject("Platforms");
  GameObject* platforms = world.CreateObject("Movers", &root->transform());
  GameObject* a = world.CreateObject("A", &platforms->transform());
  GameObject* b = world.CreateObject("B", &platforms->transform());
  b->transform().SetPosition(Vector3(50.f, 0.f, 0.f));  // placed anywhere: it starts on the first point
  GameObject* points = world.CreateObject("Points", &root->transform());
  const Vector3 path[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 5, 10}};  // A B C D, laps of 10+10+~11.2+~11.2
  for (const Vector3& p : path) world.CreateObject("P", &points->transform())->transform().SetPosition(p);
  auto* move = root->AddComponent<PlatformMove>();
  move->platformsParent = Ref<Transform>(&platforms->transform());
  move->waypointsParent = Ref<Transform>(&points->transform());
  // The waypoint list is read only after a frame has run; t below starts at 1/60 to count that
  // frame.
  world.Step(1.f / 60.f);
  // Four points plus the first one again, which closes the loop.
  ASSERT_EQ(move->wayPoints.size(), 5u);
  EXPECT_EQ(move->wayPoints.back(), path[0]);
  const float lap = 10.f + 10.f + Math::Distance(path[2], path[3]) + Math::Distance(path[3], path[0]);
  // Walks the legs, taking off each length until the rest fits. At 30 s the distance is about
  // 31.77; less 10, 10 and 11.18 leaves 0.59, so the point lies about 5% along the leg from D to
  // A.
  auto at = [&](float distance) {  // where the path is `distance` units from A
    distance = Math::Repeat(distance, lap);
    for (int i = 0; i < 4; ++i) {
      const Vector3 from = path[i], to = path[(i + 1) % 4];
      const float len = Math::Distance(from, to);
      if (distance <= len) return from + (to - from) * (distance / len);
      distance -= len;
    }
    // Reached only if rounding leaves a sliver after the last leg, where the path is back at A.
    return path[0];
  };
  float t = 1.f / 60.f;
  for (float check : {10.f, 20.f, 30.f, 40.f, 50.f}) {
    // The checks are absolute times, so only the difference from the last one is stepped.
    StepSeconds(world, check - t);
    t = check;
    SCOPED_TRACE(check);
    const Vector3 expected = at(lap * Math::Repeat(t, 40.f) / 40.f);
    EXPECT_NEAR(Math::Distance(a->transform().position(), expected), 0.f, 0.1f);
    EXPECT_NEAR(Math::Distance(b->transform().position(), a->transform().position()), 0.f, 1e-4f);
  }
}

TEST(FloatingObject, BobsBetweenItsHeightAndADrawnRiseEachItsOwnWay) {
  World world;
  // A fixed seed, set before the components exist, keeps the draws repeatable, so the inequality
  // checks below cannot fail by chance.
  Random::InitState(7);
  GameObject* one = world.CreateObject("Lantern1");
  GameObject* two = world.CreateObject("Lantern2");
  one->transform().SetPosition(Vector3(0.f, 3.f, 0.f));
  two->transform().SetPosition(Vector3(5.f, 3.f, 0.f));
  auto* f1 = one->AddComponent<FloatingObject>();
  auto* f2 = two->AddComponent<FloatingObject>();
  world.Step(1.f / 60.f);
  for (FloatingObject* f : {f1, f2}) {
    EXPECT_GE(f->rise, 5.f);
    EXPECT_LE(f->rise, 10.f);
    EXPECT_GE(f->seconds, 1.75f);
    EXPECT_LE(f->seconds, 2.5f);
  }
  EXPECT_NE(f1->rise, f2->rise);
  EXPECT_NE(f1->seconds, f2->seconds);
  // Up in `seconds`, down again in as many, for ever (1/600 s frames to land on the turns).
  const float top = 3.f + f1->rise;
  float lowest = 1e9f, highest = -1e9f;
  // Four times `seconds` covers two full rises and falls: 2 s would give 4800 frames, or 8 s.
  for (int i = 0; i < static_cast<int>(f1->seconds * 4.f * 600.f); ++i) {
    world.Step(1.f / 600.f);
    const float y = one->transform().position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_NEAR(highest, top, 1e-2f);
  EXPECT_NEAR(lowest, 3.f, 1e-2f);
}

TEST(CleanSpawn, ShowsTheChestOnlyAfterTheLastGuardDiesInAnyOrder) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    WorldStage s("ImperialRoad", 1);
    auto* spawn = s.Get<CleanSpawn>("Anchors/Anchor_Enemies_0");
    ASSERT_NE(spawn, nullptr);
    ASSERT_EQ(spawn->enemyList.size(), 2u);
    GameObject* chest = spawn->goToSpawn.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->activeSelf());
    // Both guards are fetched before either is hurt, so neither lookup depends on the list after a
    // death.
    Enemy* a = spawn->enemyList[first].Get();
    Enemy* b = spawn->enemyList[1 - first].Get();
    a->TakeDamage(1e6f);
    s.run->Play(1.f);
    EXPECT_FALSE(chest->activeSelf());
    b->TakeDamage(1e6f);
    s.run->Play(0.5f);
    EXPECT_TRUE(chest->activeSelf());
  }
}

}  // namespace
}  // namespace fs
