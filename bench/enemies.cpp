// Enemies that shoot: ten archers and ten mages in a ring of 24 units around the player on the test
// arena (its bandits taken away), each casting every second, so that about two hundred arrows
// and orbs are in the air at once. Goal: the whole frame (logic, physics, motors, animators) at most
// 1 ms on one core.
// - BM_ArenaFrame_20Casters: one frame, split like the arena benchmark (motors, simulation with its
//   contacts, animators, the rest of the logic), with the mean number of projectiles alive.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ArenaSetup.h"
#include "core/Game.h"
#include "core/Map.h"
#include "elements/ProjectileMover.h"
#include "enemies/EnemyUnit.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"

namespace fs {
namespace {

using bench::KeepPlayerAlive;
using bench::kFrame;
constexpr int kCasters = 20;
constexpr float kRing = 24.f;

void StartShootingArena(World& world, ResourceStore& store) {
  bench::ArenaStart start;
  start.packs = false;
  start.closeInFrames = 0;
  bench::StartArena(world, store, start);
  Map* m = OVBehaviour::game()->map.Get();
  world.Step(kFrame);
  const Vector3 centre = OVBehaviour::player()->transform().position();
  GameObject* holder = world.CreateObject("Holder");
  holder->SetActive(false);
  for (int k = 0; k < kCasters; ++k) {
    const GameObject* original = store.Load<GameObject>(k % 2 ? "Enemies/EN_Mage" : "Enemies/EN_Archer");
    GameObject* copy = world.Instantiate(*original, &holder->transform());
    const float a = 2.f * Math::Pi * float(k) / float(kCasters);
    copy->transform().SetPositionAndRotation(centre + Vector3(kRing * std::sin(a), 0.f, kRing * std::cos(a)),
                                             Math::Euler(0.f, a * Math::Rad2Deg + 180.f, 0.f));
    auto* unit = copy->GetComponent<EnemyUnit>();
    unit->attackRate = 1.f;
    unit->cdAttack = float(k) / float(kCasters);
    copy->GetComponent<RoamBehaviour>()->idleType = IdleType::Stand;
    copy->GetComponent<FightBehaviour>()->rangedRange = kRing + 5.f;  // they shoot from where they stand
    copy->transform().SetParent(&m->transform(), true);
  }
  world.Destroy(holder);
  for (int i = 0; i < 360; ++i) {
    KeepPlayerAlive();
    world.Step(kFrame);  // the volleys fill the air
  }
}

void BM_ArenaFrame_20Casters(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  StartShootingArena(world, store);
  bench::FrameSplit split(world);
  double alive = 0;
  for (auto _ : state) {
    KeepPlayerAlive();
    split.Step(world);
    state.PauseTiming();
    alive += double(OVBehaviour::game()->trash->gameObject().GetComponentsInChildren<ProjectileMover>().size());
    state.ResumeTiming();
  }
  state.counters["projectiles"] = alive / double(split.frames > 0 ? split.frames : 1);
  split.Report(state);
  world.Quit();
  Log::SetEcho(true);
}
BENCHMARK(BM_ArenaFrame_20Casters)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
