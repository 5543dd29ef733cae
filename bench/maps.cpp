// The campaign's maps: the load of each one (Game.MapData on the running game: the template copied
// under the game, the position stored; goal 5 ms or less each) and the first frame after it (the
// map's first activations), and the explorer bot's headless speed on the largest map (Clouds/0,
// the most objects), in game seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/ExplorerBot.h"
#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct MapName {
  const char* zone;
  int map;
};
const MapName kMaps[] = {{"ImperialRoad", 0}, {"ImperialRoad", 1}, {"ImperialRoad", 2}, {"Hub", 0},
                         {"Forest", 0},       {"Forest", 1},       {"Islands", 0},      {"Islands", 1},
                         {"Clouds", 0},       {"Clouds", 1},       {"IceLands", 0}};

ResourceStore& Content() {
  static ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  return store;
}

void BM_MapLoad(benchmark::State& state, MapName m) {
  Log::SetEcho(false);
  World world;
  world.GetModule<DeviceStorage>().Use(KeyValueStore::InMemory());
  OVBootstrapper::StartGame(world, Content());
  for (int i = 0; i < 60; ++i) world.Step(kFrame);  // the run has started and its first map is in
  Game* game = OVBehaviour::game();
  game->MapData(m.zone, m.map, 0);  // parses and keeps the template
  world.Step(kFrame);
  double firstFrames = 0;
  int64_t loads = 0;
  for (auto _ : state) {
    game->MapData(m.zone, m.map, 0);
    state.PauseTiming();
    auto start = std::chrono::steady_clock::now();
    world.Step(kFrame);  // first activations; the previous map is freed at the end of the frame
    firstFrames += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++loads;
    state.ResumeTiming();
  }
  state.counters["first_frame_ms"] = loads ? firstFrames / static_cast<double>(loads) : 0;
  world.Quit();
  Log::SetEcho(true);
}

void BM_ExplorerBot_Clouds0(benchmark::State& state) {
  Log::SetEcho(false);
  double game = 0, wall = 0;
  for (auto _ : state) {
    World world;
    auto progress = KeyValueStore::InMemory();
    progress->SetString("ZONE1", "Clouds");
    world.GetModule<DeviceStorage>().Use(std::move(progress));
    OVBootstrapper::StartGame(world, Content());
    ExplorerBot bot(world);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60 * 60; ++i) world.Step(kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += 60.0;
    world.Quit();
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
  Log::SetEcho(true);
}
BENCHMARK(BM_ExplorerBot_Clouds0)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] const bool kRegistered = [] {
  for (const MapName& m : kMaps)
    benchmark::RegisterBenchmark(("BM_MapLoad/" + std::string(m.zone) + "/" + std::to_string(m.map)).c_str(),
                                 BM_MapLoad, m)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
