// Cost of the frame loop and of object churn.
// - Frame: 10,000 components of which 100 have a frame step; idle components should cost nothing,
//   so the time per updating component is the figure to watch (reported as ns_per_updating).
// - Reference: the same frame with only the 100 updating components, in the same run; the ratio says
//   what the 9,900 idle ones add.
// - Instantiate and destroy a tree of 1,000 objects (goal: 2 ms or less each).
#include <benchmark/benchmark.h>

#include "platform/runtime/World.h"

namespace fs {
namespace {

struct Idle : Component {
  int value = 0;
};
struct Ticking : Component {
  float acc = 0;
  void Update() override { acc += 1.f; }
};

void Populate(World& world, int idle, int ticking) {
  for (int i = 0; i < idle; ++i) world.CreateObject("Idle")->AddComponent<Idle>();
  for (int i = 0; i < ticking; ++i) world.CreateObject("Ticking")->AddComponent<Ticking>();
  world.Step(1.f / 60.f);  // first activations
}

void BM_Frame_10000Components_100Updating(benchmark::State& state) {
  World world;
  Populate(world, 9900, 100);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.counters["ns_per_updating"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_10000Components_100Updating)->Unit(benchmark::kMicrosecond);

void BM_Frame_Reference_100Updating(benchmark::State& state) {
  World world;
  Populate(world, 0, 100);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.counters["ns_per_updating"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_Reference_100Updating)->Unit(benchmark::kMicrosecond);

// A tree of 1 + 9 + 90 + 900 objects, each with one component.
GameObject* BuildTree(World& world) {
  GameObject* root = world.CreateObject("Root");
  root->AddComponent<Idle>();
  std::vector<GameObject*> level{root};
  for (int fan : {9, 10, 10}) {
    std::vector<GameObject*> next;
    for (GameObject* p : level)
      for (int i = 0; i < fan; ++i) {
        GameObject* c = world.CreateObject("Node", &p->transform());
        c->AddComponent<Idle>();
        next.push_back(c);
      }
    level = std::move(next);
  }
  return root;
}

void BM_Instantiate_1000ObjectTree(benchmark::State& state) {
  World world;
  GameObject* original = BuildTree(world);
  original->SetActive(false);
  std::vector<GameObject*> copies;
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.Destroy(copy);
    world.Step(1.f / 60.f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate_1000ObjectTree)->Unit(benchmark::kMillisecond);

void BM_Destroy_1000ObjectTree(benchmark::State& state) {
  World world;
  GameObject* original = BuildTree(world);
  original->SetActive(false);
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* copy = world.Instantiate(*original);
    copy->SetActive(true);
    world.Step(1.f / 60.f);
    state.ResumeTiming();
    world.Destroy(copy);
    world.Step(1.f / 60.f);  // the frees happen at the end of the frame
  }
}
BENCHMARK(BM_Destroy_1000ObjectTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
