// Melee strikes in the test arena: fifty bandits around one player who fights in four-step combos
// with the katana, its reach widened to the whole arena so that every
// strike's window meets every enemy: each one gets its hit, feedback (flash or knock-back), spark,
// camera shake and hit sound, and the strike effects spawn. Enemies cannot die and the player cannot
// be hurt, so the crowd stays. Goal: the whole frame (logic, physics, motors, animators) within 1 ms.
// - BM_CombatArena_AllStruck: one frame of that fight (mean, 95th percentile and worst frame: the
//   frames where fifty hits land at once are the heavy ones).
// - BM_CombatArena_Reference_NoStrikes: the same arena and weapon, no attack pressed, in the same run;
//   strike_overhead = the ratio of the two frame figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ArenaSetup.h"
#include "combat/BattleManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "enemies/Enemy.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "player/PlayerTPS.h"

namespace fs {
namespace {

using bench::kFrame;
constexpr int kPressEvery = 27;  // frames: one strike plays out and the combo goes on
double gReferenceUs = 0;

void KeepEveryoneStanding(World&) {
  if (PlayerTPS* p = OVBehaviour::player<PlayerTPS>()) p->invincible = true;
  if (Map* m = OVBehaviour::game()->map.Get())
    for (Enemy* e : m->enemies.Live()) e->SetInvincible(10.f, true);
}

void StartArena(World& world, ResourceStore& store) {
  bench::ArenaStart start;
  start.weapon = "Katana";
  start.keep = [&world] { KeepEveryoneStanding(world); };
  bench::StartArena(world, store, start);
  // Reach over the whole arena.
  if (WeaponManager* w = OVBehaviour::player<PlayerTPS>()->weaponManager.Get())
    for (auto& r : w->currentWeapons)
      if (CapsuleCollider* c = r->coll.Get()) {
        c->SetRadius(60.f);
        r->baseHeightCapsule = 120.f;
      }
}

void Frames(benchmark::State& state, bool strikes) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  StartArena(world, store);
  BattleManager* battle = OVBehaviour::player<PlayerTPS>()->battleManager.Get();
  double total = 0;
  int64_t frames = 0;
  std::vector<double> each;
  each.reserve(2048);
  for (auto _ : state) {
    KeepEveryoneStanding(world);
    if (strikes && frames % kPressEvery == 0) battle->Attack();
    auto start = std::chrono::steady_clock::now();
    world.Step(kFrame);
    double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += d;
    each.push_back(d);
    ++frames;
  }
  double us = total / double(frames > 0 ? frames : 1) * 1e6;
  int64_t hits = 0;
  if (WeaponManager* w = OVBehaviour::player<PlayerTPS>()->weaponManager.Get())
    for (auto& r : w->currentWeapons) hits += r->hitsLanded;
  // Every strike's window meets all fifty: about fifty hits per press.
  if (strikes) state.counters["hits_per_press"] = double(hits) / double(frames / kPressEvery + 1);
  Map* m = OVBehaviour::game()->map.Get();
  state.counters["enemies_alive"] = m ? m->EnemiesLeft() : 0;
  state.counters["frame_us"] = us;
  // The frames where the strikes land are the heavy ones: the slowest ones count against the goal.
  std::sort(each.begin(), each.end());
  if (!each.empty()) {
    state.counters["p95_frame_us"] = each[each.size() * 95 / 100] * 1e6;
    state.counters["worst_frame_us"] = each.back() * 1e6;
  }
  if (!strikes) gReferenceUs = us;
  if (strikes && gReferenceUs > 0) state.counters["strike_overhead"] = us / gReferenceUs;
  world.Quit();
  Log::SetEcho(true);
}

void BM_CombatArena_Reference_NoStrikes(benchmark::State& state) { Frames(state, false); }
void BM_CombatArena_AllStruck(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_CombatArena_Reference_NoStrikes)->Unit(benchmark::kMicrosecond)->Iterations(1800);
BENCHMARK(BM_CombatArena_AllStruck)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
