// Frames of a cold start: a fresh process starts the game on its own content with the explorer bot
// playing, and every frame of the first game minute is timed on its own. Nothing is warmed up first
// (sounds, caches): this is what a player sees on the first entry of each map. The audio device
// mixes every frame as a sound card does (it is not the headless null device, which needs no
// samples). Reports the worst frame (goal: 4 ms or less), the frames over 4 ms and the median frame,
// in wall time and in the main thread's own CPU time (the latter is what the frame cost, without
// the waits of a busy machine). Run each benchmark alone (--benchmark_filter): a second one in the
// same process would start warm. Every map of the content has its own case
// (BM_ColdFirstMinute_<zone>_Map<n>), entered as a saved game that stopped there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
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

void FirstMinute(benchmark::State& state, const std::string& zone, int map, bool soundCard) {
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
    progress->SetInt("MAP1", map);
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

// The maps of the content folder, by zone and number ("Maps/<zone>/Map<n>.json").
std::vector<std::pair<std::string, int>> Maps() {
  std::vector<std::pair<std::string, int>> maps;
  std::error_code ec;
  for (const auto& zone : std::filesystem::directory_iterator(std::string(FS_SOURCE_DIR) + "/content/Maps", ec))
    for (int n = 0; std::filesystem::exists(zone.path() / ("Map" + std::to_string(n) + ".json"), ec); ++n)
      maps.emplace_back(zone.path().filename().string(), n);
  std::sort(maps.begin(), maps.end());
  return maps;
}

// Every map with the sound card (the process is cold for every sound, the map's own music and
// ambience included), and the hub with the headless null device (no sound card: nothing to
// synthesise).
void BM_ColdFirstMinute_HubHeadless(benchmark::State& state) { FirstMinute(state, "Hub", 0, false); }
BENCHMARK(BM_ColdFirstMinute_HubHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace fs

int main(int argc, char** argv) {
  for (const auto& [zone, map] : fs::Maps())
    benchmark::RegisterBenchmark(
        ("BM_ColdFirstMinute_" + zone + "_Map" + std::to_string(map)).c_str(),
        [zone = zone, map = map](benchmark::State& state) { fs::FirstMinute(state, zone, map, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
