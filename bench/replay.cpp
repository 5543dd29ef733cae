// Cost of the replay's state checks: one StateChecksum of the first road, taken every 60 frames by
// the recorder and the replayer (goal: well under a millisecond, so the frame that takes it does
// not stand out).
#include <benchmark/benchmark.h>

#include <string>

#include "app/StateChecksum.h"
#include "core/OVBootstrapper.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

void BM_StateChecksum_FirstRoad(benchmark::State& state) {
  Log::SetMinLevel(Log::Level::Error);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  world.GetModule<DeviceStorage>().Use(KeyValueStore::InMemory());
  OVBootstrapper::StartGame(world, store);
  for (int i = 0; i < 120; ++i) world.Step(1.f / 60.f);
  size_t objects = 0;
  for (const Transform* root : world.roots())
    const_cast<Transform*>(root)->ForEachInHierarchy([&objects](Transform&) { ++objects; });
  for (auto _ : state) benchmark::DoNotOptimize(StateChecksum(world));
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_StateChecksum_FirstRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
