// Cost of --dump-state by the number of stored keys: it must grow in step with them (a bug report of
// a long-played store must not take minutes). Compare the time per key across the sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "app/StateDump.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

void BM_DumpStateByStoredKeys(benchmark::State& state) {
  Log::SetMinLevel(Log::Level::Error);
  World world;
  KeyValueStore& store = world.GetModule<DeviceStorage>().Use(KeyValueStore::InMemory());
  const int keys = static_cast<int>(state.range(0));
  for (int i = 0; i < keys; ++i) store.SetInt("KEY" + std::to_string(i), i);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string dump = DumpState(world);
    bytes = dump.size();
    benchmark::DoNotOptimize(dump.data());
  }
  state.SetItemsProcessed(state.iterations() * keys);  // keys dumped per second: flat when linear
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DumpStateByStoredKeys)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
