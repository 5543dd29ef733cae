// Enemies that shoot: ten archers and ten mages in a ring of 24 units around the player on the test
// arena (its bandits taken away), each casting every second, so that about two hundred arrows
// and orbs are in the air at once. Goal: the whole frame (logic, physics, motors, animators) at most
// 1 ms on one core.
// - BM_ArenaFrame_20Casters: one frame, split like the arena benchmark (motors, simulation with its
//   contacts, animators, the rest of the logic), with the mean number of projectiles alive.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "PhaseTimer.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/OVBootstrapper.h"
#include "elements/ProjectileMover.h"
#include "enemies/EnemyUnit.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "player/PlayerTPS.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kCasters = 20;
constexpr float kRing = 24.f;

void KeepPlayerAlive() {
  if (PlayerTPS* p = OVBehaviour::player<PlayerTPS>()) p->invincible = true;
}

void StartShootingArena(World& world, ResourceStore& store) {
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "Arena");
  progress->SetInt("MAP1", 0);
  progress->SetInt("PORTAL1", 0);
  world.GetModule<DeviceStorage>().Use(std::move(progress));
  OVBootstrapper::StartGame(world, store);
  for (int i = 0; i < 60; ++i) world.Step(kFrame);  // through Home into Playing
  Map* m = OVBehaviour::game()->map.Get();
  for (int i = 0; i < m->transform().childCount(); ++i)
    if (m->transform().GetChild(i)->gameObject().name() == "Packs")
      world.Destroy(&m->transform().GetChild(i)->gameObject());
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
  PhaseTimer motor, physics, animators;
  motor.Around(world, {Phase::AfterFixedStep});
  physics.Around(world, {Phase::Physics, Phase::Contacts});
  animators.Around(world, {Phase::Animators});
  double total = 0, alive = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    KeepPlayerAlive();
    auto start = PhaseTimer::Clock::now();
    world.Step(kFrame);
    total += std::chrono::duration<double>(PhaseTimer::Clock::now() - start).count();
    ++frames;
    state.PauseTiming();
    alive += double(OVBehaviour::game()->trash->gameObject().GetComponentsInChildren<ProjectileMover>().size());
    state.ResumeTiming();
  }
  double n = frames > 0 ? double(frames) : 1;
  state.counters["projectiles"] = alive / n;
  state.counters["frame_us"] = total / n * 1e6;
  state.counters["motor_us"] = motor.seconds / n * 1e6;
  state.counters["physics_us"] = physics.seconds / n * 1e6;
  state.counters["animators_us"] = animators.seconds / n * 1e6;
  state.counters["logic_us"] = (total - motor.seconds - physics.seconds - animators.seconds) / n * 1e6;
  world.Quit();
  Log::SetEcho(true);
}
BENCHMARK(BM_ArenaFrame_20Casters)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
