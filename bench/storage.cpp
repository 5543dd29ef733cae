// Cost of the progress store on a real file (a fresh progress.db in the temp folder).
// - Reads come from the in-process cache: GetInt on the store and through DataManager (goal: 0.5 us
//   or less per DataManager.GetInt).
// - Durable sets: every set is written through (WAL, synchronous=NORMAL) before it returns. Goal:
//   20,000 DataManager.SetInt calls per second or more. The memory store is measured in the same run
//   as the reference; the ratio says what durability costs.
// - Worst single write over 100,000 writes (goal: 5 ms or less: no checkpoint stall in play). The
//   safety-valve checkpoints that a log of that size triggers are inside the figure.
// - ForceSave: the checkpoint and sync run at pause, quit and map loads, after a map's worth of
//   writes (500) and after the 100,000 writes above (save_after_ms).
// - The timed checkpoint (end of a frame, once 2,048 changes piled up for 30 s): median cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fs-bench-storage-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) _path = made;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// A store holding a typical amount of progress: 300 keys.
void Fill(KeyValueStore& store) {
  for (int i = 0; i < 300; ++i) store.SetInt("Item_" + std::to_string(i) + "1", i);
  store.SetInt("LEVEL1", 7);
  store.ForceSave();
}

void BM_Store_GetInt(benchmark::State& state) {
  BenchFolder dir;
  auto store = KeyValueStore::OpenFolder(dir.path());
  Fill(*store);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        store->GetInt("Item_150"
                      "1"));
}
BENCHMARK(BM_Store_GetInt);

void BM_DataManager_GetInt(benchmark::State& state) {
  BenchFolder dir;
  World world;
  Fill(world.GetModule<DeviceStorage>().OpenFolder(dir.path()));
  auto* data = world.CreateObject("DataManager")->AddComponent<DataManager>();
  for (auto _ : state) benchmark::DoNotOptimize(data->GetItemCount("150"));
}
BENCHMARK(BM_DataManager_GetInt);

void BM_DataManager_GetLevel(benchmark::State& state) {
  BenchFolder dir;
  World world;
  Fill(world.GetModule<DeviceStorage>().OpenFolder(dir.path()));
  auto* data = world.CreateObject("DataManager")->AddComponent<DataManager>();
  for (auto _ : state) benchmark::DoNotOptimize(data->GetLevel());
}
BENCHMARK(BM_DataManager_GetLevel);

// Each set writes a new value, so none is skipped as unchanged.
void BM_Store_SetInt_Durable(benchmark::State& state) {
  BenchFolder dir;
  auto store = KeyValueStore::OpenFolder(dir.path());
  Fill(*store);
  int32_t v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("PLAYERCOINS1", ++v));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Store_SetInt_Durable)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Store_SetInt_Memory(benchmark::State& state) {
  auto store = KeyValueStore::InMemory();
  Fill(*store);
  int32_t v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("PLAYERCOINS1", ++v));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Store_SetInt_Memory)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DataManager_SetInt_Durable(benchmark::State& state) {
  BenchFolder dir;
  World world;
  Fill(world.GetModule<DeviceStorage>().OpenFolder(dir.path()));
  auto* data = world.CreateObject("DataManager")->AddComponent<DataManager>();
  int v = 0;
  for (auto _ : state) data->SetPlayerCoins(++v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DataManager_SetInt_Durable)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// 100,000 durable writes over 200 keys, each timed alone. Also measures the memory store in the same
// run and reports durable / memory as the ratio of the medians.
void BM_Store_WorstWriteOf100000(benchmark::State& state) {
  constexpr int kWrites = 100000;
  using Clock = std::chrono::steady_clock;
  auto timeWrites = [](KeyValueStore& store, std::vector<double>& us) {
    us.resize(kWrites);
    for (int i = 0; i < kWrites; ++i) {
      const std::string key = "Item_" + std::to_string(i % 200) + "1";
      auto t0 = Clock::now();
      store.SetInt(key, i);
      us[i] = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
  };
  auto at = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * (v.size() - 1))];
  };
  for (auto _ : state) {
    BenchFolder dir;
    auto store = KeyValueStore::OpenFolder(dir.path());
    auto memory = KeyValueStore::InMemory();
    std::vector<double> durable, reference;
    const uint64_t checkpointsBefore = store->diskCheckpoints();
    timeWrites(*store, durable);
    const uint64_t valve = store->diskCheckpoints() - checkpointsBefore;
    auto s0 = Clock::now();
    store->ForceSave();
    state.counters["save_after_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - s0).count();
    timeWrites(*memory, reference);
    state.counters["max_us"] = *std::max_element(durable.begin(), durable.end());
    state.counters["p50_us"] = at(durable, 0.5);
    state.counters["p99_us"] = at(durable, 0.99);
    state.counters["p999_us"] = at(durable, 0.999);
    state.counters["memory_p50_us"] = at(reference, 0.5);
    state.counters["durable_over_memory"] = at(durable, 0.5) / at(reference, 0.5);
    state.counters["valve_checkpoints"] = static_cast<double>(valve);
  }
}
BENCHMARK(BM_Store_WorstWriteOf100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A checkpoint and sync after a map's worth of writes (500).
void BM_Store_ForceSave(benchmark::State& state) {
  BenchFolder dir;
  auto store = KeyValueStore::OpenFolder(dir.path());
  Fill(*store);
  int32_t v = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 500; ++i) store->SetInt("Item_" + std::to_string(i % 300) + "1", ++v);
    state.ResumeTiming();
    store->ForceSave();
  }
}
BENCHMARK(BM_Store_ForceSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The checkpoint the frame timer makes once many writes piled up (KeyValueStore::kCheckpointChanges
// changes over 300 keys). The timed figure is what the frame pays (Tick starts the checkpoint on
// its thread); checkpoint_ms is how long the checkpoint itself takes beside the game, and
// main_thread_checkpoint_ms the same checkpoint made on the main thread (ForceSave), as the
// reference. Medians of the repetitions.
void BM_Store_TimedCheckpoint(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchFolder dir;
  auto store = KeyValueStore::OpenFolder(dir.path());
  Fill(*store);
  int32_t v = 0;
  double seconds = 0, background = 0, foreground = 0;
  auto pileUp = [&] {
    for (int i = 0; i < KeyValueStore::kCheckpointChanges; ++i)
      store->SetInt("Item_" + std::to_string(i % 300) + "1", ++v);
  };
  for (auto _ : state) {
    state.PauseTiming();
    pileUp();
    seconds += KeyValueStore::kCheckpointSeconds;
    const uint64_t before = store->stats().timedCheckpoints;
    auto t0 = Clock::now();
    state.ResumeTiming();
    store->Tick(seconds);
    state.PauseTiming();
    store->FinishBackgroundSave();
    background += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (store->stats().timedCheckpoints != before + 1) state.SkipWithError("the timer did not checkpoint");
    pileUp();
    auto f0 = Clock::now();
    store->ForceSave();
    foreground += std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
    state.ResumeTiming();
  }
  state.counters["checkpoint_ms"] = background / double(state.iterations());
  state.counters["main_thread_checkpoint_ms"] = foreground / double(state.iterations());
}
BENCHMARK(BM_Store_TimedCheckpoint)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
