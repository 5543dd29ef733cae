// Frames of a cold start: a fresh process starts the game on its own content with the explorer bot
// playing, and every frame of the first game minute is timed on its own. Nothing is warmed up first
// (sounds, caches): this is what a player sees on the first entry of each map. The audio device
// mixes every frame as a sound card does (it is not the headless null device, which needs no
// samples). Reports the worst frame (goal: 4 ms or less), the frames over 4 ms and the median frame,
// in wall time and in the main thread's own CPU time (the latter is what the frame cost, without
// the waits of a busy machine). Run each benchmark alone (--benchmark_filter): a second one in the
// same process would start warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/ExplorerBot.h"
#include "core/OVBootstrapper.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 60 * 60;

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void Report(benchmark::State& state, const std::vector<double>& frames, const std::string& name) {
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  auto worst = std::max_element(frames.begin(), frames.end());
  state.counters["worst" + name + "_ms"] = sorted.empty() ? 0 : sorted.back();
  state.counters["worst" + name + "_at_frame"] = sorted.empty() ? 0 : static_cast<double>(worst - frames.begin());
  state.counters["median" + name + "_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  state.counters["over_4ms" + name] =
      static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 4.0; }));
}

void FirstMinute(benchmark::State& state, const char* zone, bool soundCard) {
  Log::SetEcho(false);
  std::vector<double> frames, cpu;
  frames.reserve(kFrames);
  cpu.reserve(kFrames);
  for (auto _ : state) {
    ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
    World world;
    auto device = std::make_unique<NullAudioDevice>();
    device->SetAudible(soundCard);
    world.GetModule<AudioSystem>().SetDevice(std::move(device));
    auto progress = KeyValueStore::InMemory();
    progress->SetString("ZONE1", zone);
    world.GetModule<DeviceStorage>().Use(std::move(progress));
    OVBootstrapper::StartGame(world, store);
    ExplorerBot bot(world);
    for (int i = 0; i < kFrames; ++i) {
      auto start = std::chrono::steady_clock::now();
      double startCpu = ThreadMs();
      world.Step(kFrame);
      cpu.push_back(ThreadMs() - startCpu);
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    world.Quit();
  }
  Report(state, frames, "");
  Report(state, cpu, "_cpu");
  Log::SetEcho(true);
}

// The hub (the process is cold for every sound), the first road (its own music and ambience), and
// the hub with the headless null device (no sound card: nothing to synthesise).
void BM_ColdFirstMinute_Hub(benchmark::State& state) { FirstMinute(state, "Hub", true); }
void BM_ColdFirstMinute_ImperialRoad(benchmark::State& state) { FirstMinute(state, "ImperialRoad", true); }
void BM_ColdFirstMinute_HubHeadless(benchmark::State& state) { FirstMinute(state, "Hub", false); }
BENCHMARK(BM_ColdFirstMinute_Hub)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColdFirstMinute_ImperialRoad)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColdFirstMinute_HubHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
