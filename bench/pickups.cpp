// 200 pickups collected within one second of real play (coins, gems, materials and orbs: counters,
// sounds, effects, collect texts and store writes on the file store), against the same game's frames
// with nothing to collect. Reported per frame of the collecting second and after it: median and
// worst, and the worst frame over the 60 fps budget (budget_ratio; at most 1 fits the budget).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "core/Player.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "presentation/VfxManager.h"

namespace fs {
namespace {

constexpr int kPickups = 200;
constexpr int kSpawnFrames = 60;      // the pickups appear over one second, so they are collected over one
constexpr int kMeasuredFrames = 120;  // from the first collection until every jump has ended
constexpr double kBudgetMs = 1000.0 / 60.0;
const char* const kKinds[] = {"MiniCoin", "MediumCoin", "BigCoin", "Diamond", "Copper", "Iron", "OrbXP", "OrbHeal"};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double StepMs(World& world) {
  auto start = std::chrono::steady_clock::now();
  world.Step(1.f / 60.f);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Pickups_200InOneSecond(benchmark::State& state) {
  Log::SetEcho(false);
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / "fiveseals-bench-pickups-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
    World world;
    // The hub: no enemy comes to end the run in the middle of the measure.
    world.GetModule<DeviceStorage>().OpenFolder(folder).SetString("ZONE1", "Hub");
    OVBootstrapper::StartGame(world, store);
    for (int i = 0; i < 120; ++i) world.Step(1.f / 60.f);
    Game* game = OVBehaviour::game();
    // One round collects 200 pickups: spawned over one second, collected over the next.
    auto round = [&](std::vector<double>* collecting) {
      double total = 0.0;
      for (int frame = 0; frame < kSpawnFrames + kMeasuredFrames; ++frame) {
        for (int n = frame * kPickups / kSpawnFrames; frame < kSpawnFrames && n < (frame + 1) * kPickups / kSpawnFrames;
             ++n) {
          GameObject* piece = game->vfxManager->GetNPlayVfxCustomParent(kKinds[n % std::size(kKinds)],
                                                                        OVBehaviour::player()->transform().position(),
                                                                        Math::Identity(), game->trash.Get(), 1.f);
          // Held still where they appear: pickups dropped on one spot would push each other away.
          if (Rigidbody* body = piece ? piece->GetComponent<Rigidbody>() : nullptr) body->SetKinematic(true);
        }
        const double ms = StepMs(world);
        if (frame >= kSpawnFrames && collecting) {
          collecting->push_back(ms);
          total += ms;
        }
      }
      return total;
    };
    round(nullptr);  // first uses: sounds rendered, templates parsed, effects and texts made once
    std::vector<double> collecting, idle;
    for (auto _ : state) {
      state.SetIterationTime(round(&collecting) / 1000.0);
      for (int frame = 0; frame < kMeasuredFrames; ++frame) idle.push_back(StepMs(world));
    }
    const double worst = collecting.empty() ? 0.0 : *std::max_element(collecting.begin(), collecting.end());
    state.counters["collecting_median_ms"] = Median(collecting);
    state.counters["collecting_worst_ms"] = worst;
    state.counters["idle_median_ms"] = Median(idle);
    state.counters["median_ratio"] = Median(idle) > 0.0 ? Median(collecting) / Median(idle) : 0.0;
    state.counters["budget_ratio"] = worst / kBudgetMs;
  }
  std::filesystem::remove_all(folder, ec);
  Log::SetEcho(true);
}
BENCHMARK(BM_Pickups_200InOneSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
