// The whole campaign, headless: the campaign bot from a fresh start (seed 1, rewarded videos denied)
// to the win screen, every frame timed. Reports the median and the slowest frame of the run (logic,
// physics and motors: the whole world step; goals 0.5 ms and 2 ms), the same for the motors and the
// simulation alone, the frames and game seconds played and the headless speed in game seconds per
// wall second (goal: 500 or more).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PhaseTimer.h"
#include "app/CampaignBot.h"
#include "core/OVBootstrapper.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMostFrames = 60 * 60 * 25;  // 25 game minutes: a run that wins takes about 6

struct Frames {
  std::vector<double> step, motor, physics;  // seconds per frame
  double gameSeconds = 0, wallSeconds = 0;
  bool won = false;
};

Frames Campaign(ResourceStore& store) {
  Random::InitState(1);
  World world;
  world.GetModule<DeviceStorage>().Use(KeyValueStore::InMemory());
  OVBootstrapper::StartGame(world, store);
  CampaignBot bot(world);
  PhaseTimer motor, physics;
  motor.Around(world, {Phase::AfterFixedStep});
  physics.Around(world, {Phase::Physics, Phase::Contacts});
  Frames f;
  f.step.reserve(kMostFrames);
  auto runStart = PhaseTimer::Clock::now();
  for (int i = 0; i < kMostFrames && !world.quitRequested(); ++i) {
    const double m0 = motor.seconds, p0 = physics.seconds;
    auto start = PhaseTimer::Clock::now();
    world.Step(kFrame);
    f.step.push_back(std::chrono::duration<double>(PhaseTimer::Clock::now() - start).count());
    f.motor.push_back(motor.seconds - m0);
    f.physics.push_back(physics.seconds - p0);
  }
  f.wallSeconds = std::chrono::duration<double>(PhaseTimer::Clock::now() - runStart).count();
  f.gameSeconds = world.clock().time;
  f.won = bot.progress().won;
  world.Quit();
  return f;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
double Slowest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
// The game second at which the slowest frame of v began (where to look for a spike).
double SlowestAt(const std::vector<double>& v) {
  return v.empty() ? 0 : static_cast<double>(std::max_element(v.begin(), v.end()) - v.begin()) * kFrame;
}

void BM_Campaign(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  Frames f;
  for (auto _ : state) f = Campaign(store);
  state.counters["won"] = f.won ? 1 : 0;
  state.counters["frames"] = static_cast<double>(f.step.size());
  state.counters["game_s"] = f.gameSeconds;
  state.counters["game_s_per_wall_s"] = f.wallSeconds > 0 ? f.gameSeconds / f.wallSeconds : 0;
  state.counters["median_frame_ms"] = Median(f.step) * 1e3;
  state.counters["slowest_frame_ms"] = Slowest(f.step) * 1e3;
  state.counters["slowest_frame_at_s"] = SlowestAt(f.step);
  state.counters["median_motor_ms"] = Median(f.motor) * 1e3;
  state.counters["slowest_motor_ms"] = Slowest(f.motor) * 1e3;
  state.counters["median_physics_ms"] = Median(f.physics) * 1e3;
  state.counters["slowest_physics_ms"] = Slowest(f.physics) * 1e3;
  state.counters["slowest_physics_at_s"] = SlowestAt(f.physics);
  Log::SetEcho(true);
}
BENCHMARK(BM_Campaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
