// Speed of headless runs: the whole game on its own content with the explorer bot playing, no
// renderer and no audio device, stepped as fast as the logic allows. Reports game seconds per wall
// second (goal: 500 or more) on the hub and on the first road, and the split of one frame of the
// first road into the motor, the physics and the rest of the logic (goal: 0.5 ms for all of it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>

#include "PhaseTimer.h"
#include "app/ExplorerBot.h"
#include "core/OVBootstrapper.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 60 * 60;  // one game minute per iteration

// One game minute from a fresh start in `zone`; returns the wall seconds of the stepping.
double Minute(ResourceStore& store, const char* zone) {
  World world;
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", zone);
  world.GetModule<DeviceStorage>().Use(std::move(progress));
  OVBootstrapper::StartGame(world, store);
  ExplorerBot bot(world);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) world.Step(kFrame);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  world.Quit();
  return wall;
}

void Run(benchmark::State& state, const char* zone) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  // A first minute in a process pays for first loads and caches (bench_coldstart measures that one).
  Minute(store, zone);
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    wallSeconds += Minute(store, zone);
    gameSeconds += kFrames * kFrame;
  }
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  Log::SetEcho(true);
}

void BM_HeadlessMinute_Hub(benchmark::State& state) { Run(state, "Hub"); }
void BM_HeadlessMinute_ImperialRoad(benchmark::State& state) { Run(state, "ImperialRoad"); }
BENCHMARK(BM_HeadlessMinute_Hub)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeadlessMinute_ImperialRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames of the first road with the bot walking it: the whole frame, the character motors (run
// after the components' fixed steps) and the simulation with its contact callbacks. The logic is
// the rest: components' steps, delayed calls, tweens, animators, camera rig.
void BM_PlayableFrame_ImperialRoad(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "ImperialRoad");
  world.GetModule<DeviceStorage>().Use(std::move(progress));
  OVBootstrapper::StartGame(world, store);
  ExplorerBot bot(world);
  for (int i = 0; i < 120; ++i) world.Step(kFrame);  // past the first load and its sounds
  PhaseTimer motor, physics;
  motor.Around(world, {Phase::AfterFixedStep});
  physics.Around(world, {Phase::Physics, Phase::Contacts});
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto start = PhaseTimer::Clock::now();
    world.Step(kFrame);
    total += std::chrono::duration<double>(PhaseTimer::Clock::now() - start).count();
    ++frames;
  }
  double n = frames > 0 ? double(frames) : 1;
  state.counters["frame_us"] = total / n * 1e6;
  state.counters["motor_us"] = motor.seconds / n * 1e6;
  state.counters["physics_us"] = physics.seconds / n * 1e6;
  state.counters["logic_us"] = (total - motor.seconds - physics.seconds) / n * 1e6;
  world.Quit();
  Log::SetEcho(true);
}
BENCHMARK(BM_PlayableFrame_ImperialRoad)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
