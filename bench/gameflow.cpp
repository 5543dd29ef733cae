// One map load: Game.MapData of a map of 500 objects (goal: 5 ms or less), and the object count after
// 100 loads, which must equal the count after the first (reported as leaked_objects, expected 0).
#include <benchmark/benchmark.h>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/ResourcesManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

void BM_MapData_500Objects(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/content");
  World world;
  world.CreateObject("DataManager")->AddComponent<DataManager>();
  world.CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
  Game* game = world.CreateObject("Game")->AddComponent<Game>();
  game->MapData("Bench", 0, 0);  // parses and keeps the template
  world.Step(1.f / 60.f);
  size_t afterFirst = world.objectCount();
  int64_t loads = 0;
  for (auto _ : state) {
    game->MapData("Bench", 0, 0);
    state.PauseTiming();
    world.Step(1.f / 60.f);  // the previous map is freed at the end of the frame
    ++loads;
    state.ResumeTiming();
  }
  for (int i = 0; i < 100; ++i) {
    game->MapData("Bench", 0, 0);
    world.Step(1.f / 60.f);
  }
  state.counters["leaked_objects"] = static_cast<double>(world.objectCount()) - static_cast<double>(afterFirst);
  Log::SetEcho(true);
}
BENCHMARK(BM_MapData_500Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
