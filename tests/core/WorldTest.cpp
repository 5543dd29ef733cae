// The campaign's maps, played: on every map the player lands on the floor at each entry point,
// walking off each edge or through a locked portal ends standing on the map again (walls, or a fall
// into the water and its recovery), and every portal leads to a map and an entry point that exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Map.h"
#include "core/MapChecks.h"
#include "core/Portal.h"
#include "core/WaterTP.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"

namespace fs {
namespace {

struct MapCase {
  const char* zone;
  int map;
  float floor;  // height of the ground at the entry points
};

const MapCase kMaps[] = {{"ImperialRoad", 0, 0}, {"ImperialRoad", 1, 0}, {"ImperialRoad", 2, 0}, {"Hub", 0, 0},
                         {"Forest", 0, 0},       {"Forest", 1, 0},       {"Islands", 0, 0},      {"Islands", 1, 0},
                         {"Clouds", 0, 0},       {"Clouds", 1, 2500},    {"IceLands", 0, 0}};

std::string Name(const MapCase& m) { return std::string(m.zone) + "/" + std::to_string(m.map); }

// A run that starts on (zone, map) at entry point `portal`, as --map does.
std::unique_ptr<GameRun> StartOn(const MapCase& m, int portal) {
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", m.zone);
  progress->SetInt("MAP1", m.map);
  progress->SetInt("PORTAL1", portal);
  auto run = std::make_unique<GameRun>(std::move(progress));
  run->Play(1.5f);
  return run;
}

// The inside of the map's walls, on the ground plane: x0, x1, z0, z1.
struct Bounds {
  float x0, x1, z0, z1;
  bool Inside(const Vector3& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};

Bounds InsideWalls(const Map& map) {
  auto inner = [&map](const char* wall, int axis, bool maxSide) {
    Transform* t = map.transform().Find(std::string("Edges/") + wall);
    EXPECT_NE(t, nullptr) << wall;
    if (!t) return 0.f;
    const BoxCollider* box = t->gameObject().GetComponent<BoxCollider>();
    float half = box ? box->size()[axis] / 2 : 0.f;
    float centre = t->position()[axis];
    return maxSide ? centre + half : centre - half;
  };
  return {inner("WallWest", 0, true), inner("WallEast", 0, false), inner("WallSouth", 2, true),
          inner("WallNorth", 2, false)};
}

PlayerTPS* ThePlayer() { return OVBehaviour::player<PlayerTPS>(); }

// Steers the move stick so that the player walks along the world direction `direction` (on the
// ground plane), whatever way the camera looks, for `seconds`, pressing jump every `jumpEvery` frames
// (0: never); then lets go and lets things settle.
void Walk(GameRun& run, Vector3 direction, float seconds, int jumpEvery = 0) {
  Input& input = run.world.GetModule<Input>();
  direction = Math::Normalized(Vector3(direction.x, 0.f, direction.z));
  for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
    Vector2 stick(0.f, 1.f);
    if (CamTPS* cam = OVBehaviour::cam<CamTPS>()) {
      Vector3 forward = cam->transform().forward(), right = cam->transform().right();
      forward = Math::Normalized(Vector3(forward.x, 0.f, forward.z));
      right = Math::Normalized(Vector3(right.x, 0.f, right.z));
      stick = Vector2(Math::Dot(direction, right), Math::Dot(direction, forward));
    }
    input.SetPadStick(PadStick::Left, stick);
    if (jumpEvery > 0 && i % jumpEvery == 0) input.KeyDown("Space");
    if (jumpEvery > 0 && i % jumpEvery == 1) input.KeyUp("Space");
    run.world.Step(1.f / 60.f);
  }
  input.SetPadStick(PadStick::Left, Vector2(0.f));
  run.Play(2.f);
}

// Standing on the map: inside its walls, on stable ground, not below its floor.
void ExpectStandingOn(GameRun& run, const MapCase& m, const Bounds& bounds, const std::string& what) {
  SCOPED_TRACE(Name(m) + ": " + what);
  ASSERT_TRUE(run.game()->map);
  EXPECT_EQ(run.game()->currentZone, m.zone);
  EXPECT_EQ(run.game()->currentMap, std::to_string(m.map));
  Vector3 at = run.playerPosition();
  EXPECT_TRUE(bounds.Inside(at)) << "at " << at.x << ", " << at.y << ", " << at.z;
  EXPECT_GE(at.y, m.floor - 0.5f);
  EXPECT_LE(at.y, m.floor + 30.f);
  CharacterMotor* motor = ThePlayer()->controller->motor();
  ASSERT_NE(motor, nullptr);
  EXPECT_TRUE(motor->isStableOnGround());
  EXPECT_TRUE(ThePlayer()->controller->canMove);
}

TEST(World, EveryPortalLeadsToAMapAndAnEntryPointThatExist) {
  ResourceStore store(kGameContent);
  for (const MapCase& m : kMaps) {
    Map* map = store.Load<Map>("Maps/" + std::string(m.zone) + "/Map" + std::to_string(m.map));
    ASSERT_NE(map, nullptr) << Name(m);
    EXPECT_FALSE(map->portalsPoints.empty()) << Name(m);
    for (size_t i = 0; i < map->portalsPoints.size(); ++i) {
      const Portal* p = map->portalsPoints[i].Get();
      ASSERT_NE(p, nullptr) << Name(m) << " portal " << i;
      EXPECT_EQ(MapChecks::EntryProblem(store, p->zone, p->nextMap, p->portalID), "") << Name(m) << " portal " << i;
    }
  }
  EXPECT_NE(MapChecks::EntryProblem(store, "Forest", 0, 9), "");
  EXPECT_NE(MapChecks::EntryProblem(store, "Forest", 7, 0), "");
  EXPECT_NE(MapChecks::EntryProblem(store, "../Forest", 0, 0), "");
}

TEST(World, ThePlayerLandsOnTheFloorAtEveryEntryPoint) {
  for (const MapCase& m : kMaps) {
    size_t portals = 1;
    for (size_t n = 0; n < portals; ++n) {
      auto run = StartOn(m, static_cast<int>(n));
      ASSERT_TRUE(run->game()->map) << Name(m);
      portals = run->game()->map->portalsPoints.size();
      const Transform& point = run->game()->map->portalsPoints[n]->transform();
      Vector3 spawn = point.position() + point.forward() * 20.f;
      Vector3 at = run->playerPosition();
      EXPECT_NEAR(at.x, spawn.x, 0.5f) << Name(m) << " portal " << n;
      EXPECT_NEAR(at.z, spawn.z, 0.5f) << Name(m) << " portal " << n;
      ExpectStandingOn(*run, m, InsideWalls(*run->game()->map), "arrived at portal " + std::to_string(n));
    }
  }
}

TEST(World, WalkingOffEveryEdgeEndsStandingOnTheMap) {
  const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  const char* names[] = {"north", "east", "south", "west"};
  for (const MapCase& m : kMaps) {
    auto run = StartOn(m, 0);
    ASSERT_TRUE(run->game()->map) << Name(m);
    Bounds bounds = InsideWalls(*run->game()->map);
    // The edges are the point here, not the trips: every portal counts as taken already.
    for (const Ref<Portal>& p : run->game()->map->portalsPoints)
      if (p) p->once = true;
    // Nor fights: the first road's lesson that switches the automatic strikes on is skipped.
    if (GameObject* lesson = run->world.Find("TutoAutoAttack")) lesson->SetActive(false);
    for (int d = 0; d < 4; ++d) {
      Walk(*run, directions[d], 9.f);
      ExpectStandingOn(*run, m, bounds, std::string("walked ") + names[d]);
    }
  }
}

TEST(World, JumpingAtEveryEdgeEndsStandingOnTheMap) {
  // A plain jump rises higher than the edge walls look: their colliders must stop it all the same.
  const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  const char* names[] = {"north", "east", "south", "west"};
  for (const MapCase& m : {kMaps[3], kMaps[9]}) {
    auto run = StartOn(m, 0);
    ASSERT_TRUE(run->game()->map) << Name(m);
    Bounds bounds = InsideWalls(*run->game()->map);
    for (const Ref<Portal>& p : run->game()->map->portalsPoints)
      if (p) p->once = true;
    for (int d = 0; d < 4; ++d) {
      Walk(*run, directions[d], 9.f, 40);  // on to the wall, jumping all the way and against it
      ExpectStandingOn(*run, m, bounds, std::string("jumped ") + names[d]);
    }
  }
}

TEST(World, WalkingThroughALockedPortalEndsStandingOnTheMap) {
  for (const MapCase& m : kMaps) {
    auto run = StartOn(m, 0);
    ASSERT_TRUE(run->game()->map) << Name(m);
    Bounds bounds = InsideWalls(*run->game()->map);
    std::vector<Ref<Portal>> portals = run->game()->map->portalsPoints;
    for (size_t n = 0; n < portals.size(); ++n) {
      Portal* p = portals[n].Get();
      if (!p || !p->_isLocked) continue;
      const Transform& t = p->transform();
      ThePlayer()->controller->SetPosition(t.position() + t.forward() * 6.f);
      run->Play(0.5f);
      Walk(*run, -t.forward(), 4.f);
      ExpectStandingOn(*run, m, bounds, "walked into locked portal " + std::to_string(n));
      EXPECT_FALSE(p->once);
    }
  }
}

TEST(World, AFallEndsInTheWaterAndItsRecovery) {
  struct Case {
    MapCase map;
    Vector3 gap;   // a point above a gap of the map
    float water;   // the water plane's height there
    bool reloads;  // the map's waterDeathPermission
  };
  for (Case c : {Case{kMaps[0], {20, -2, 40}, -5.f, true}, Case{kMaps[1], {0, -2, 21}, -5.f, false},
                 Case{kMaps[9], {32, 2498, -10}, 2482.f, false}}) {
    SCOPED_TRACE(Name(c.map));
    auto run = StartOn(c.map, 0);
    ASSERT_TRUE(run->game()->map);
    ASSERT_TRUE(run->game()->waterTP);
    EXPECT_EQ(run->game()->waterTP->transform().position().y, c.water);
    Map* before = run->game()->map.Get();
    run->changes.clear();
    ThePlayer()->controller->SetPosition(c.gap);
    run->Play(3.f);
    EXPECT_EQ(run->game()->map.Get() != before, c.reloads);
    EXPECT_EQ(!run->changes.empty(), c.reloads);  // a reload goes through Home to Playing again
    ExpectStandingOn(*run, c.map, InsideWalls(*run->game()->map), "after the fall");
    const Transform& entry = run->game()->map->portalsPoints[0]->transform();
    EXPECT_NEAR(Math::Distance(run->playerPosition(), entry.position() + entry.forward() * 20.f), 0.f, 0.5f);
  }
}

}  // namespace
}  // namespace fs
