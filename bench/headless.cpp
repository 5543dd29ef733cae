// Speed of headless runs: the whole game on its own content with the explorer bot playing, no
// renderer and no audio device, stepped as fast as the logic allows. Reports game seconds per wall
// second (goal: 500 or more) on the hub and on the first road.
#include <benchmark/benchmark.h>

#include <chrono>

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
  OVBootstrapper::ExecuteOVManager(world);
  store.LoadScene(world, "Scenes/Main");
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
  // Sounds are synthesised once per process when first played: a first minute pays for that.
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

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
