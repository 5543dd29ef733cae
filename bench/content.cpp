// Content costs: copying a parsed template of 1,000 objects with 3 components each (goal: 2 ms or
// less), and parsing template text (goal: 50 MB/s or more in Release; reported as bytes_per_second).
#include <benchmark/benchmark.h>

#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"

namespace fs {

class BenchMover : public Component {
 public:
  float speed = 1;
  Vector3 direction{0, 0, 1};
  Ref<Transform> target;
};
class BenchHealth : public Component {
 public:
  int health = 10;
  std::vector<float> resist{0, 0, 0};
};
class BenchTag : public Component {
 public:
  std::string label = "node";
  bool flag = false;
};

// The strings are the keys that Node writes into its JSON, so a field renamed here has to be
// renamed there too.
FS_COMPONENT(BenchMover) {
  type.Field("speed", &BenchMover::speed)
      .Field("direction", &BenchMover::direction)
      .Field("target", &BenchMover::target);
}
FS_COMPONENT(BenchHealth) { type.Field("health", &BenchHealth::health).Field("resist", &BenchHealth::resist); }
FS_COMPONENT(BenchTag) { type.Field("label", &BenchTag::label).Field("flag", &BenchTag::flag); }

namespace {

// `children` is JSON text already joined with commas. When it is empty the "children" key is left
// out, which is how leaves are written.
std::string Node(int id, const std::string& children) {
  std::string n = "Node" + std::to_string(id);
  return "{\"name\": \"" + n + "\", \"position\": [1, 2, 3], \"rotation\": [0, 45, 0], \"components\": [" +
         "{\"BenchMover\": {\"speed\": 2.5, \"direction\": [0, 1, 0], \"target\": \"\"}}, " +
         "{\"BenchHealth\": {\"health\": 30, \"resist\": [0.1, 0.2, 0.3]}}, " + "{\"BenchTag\": {\"label\": \"" + n +
         "\", \"flag\": true}}]" + (children.empty() ? "" : ", \"children\": [" + children + "]") + "}";
}

// 1 + 9 + 90 + 900 objects.
std::string TreeOf1000() {
  // Ids are taken after the children are built, so numbering runs bottom-up: leaves Node1 to
  // Node10, their parent Node11, the first node below the root Node111. Nine such branches use 999
  // ids and the root becomes Node1000.
  int id = 0;
  std::string roots;
  for (int a = 0; a < 9; ++a) {
    std::string l2;
    for (int b = 0; b < 10; ++b) {
      std::string l1;
      for (int c = 0; c < 10; ++c) l1 += (c ? ", " : "") + Node(++id, "");
      l2 += (b ? ", " : "") + Node(++id, l1);
    }
    roots += (a ? ", " : "") + Node(++id, l2);
  }
  return "{\"template\": " + Node(++id, roots) + "}";
}

void BM_Instantiate_ParsedTemplate_1000Objects_3Components(benchmark::State& state) {
  ResourceStore store(".");
  World world;
  GameObject* original = store.ParseTemplate(TreeOf1000(), "bench.json");
  if (!original) {
    // SkipWithError does not leave the function; without the return, the loop would dereference a
    // null original.
    state.SkipWithError("template did not load");
    return;
  }
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    // Only the copying is timed. The step lets the destroyed copy be freed at the end of the
    // frame, so copies don't pile up across iterations.
    state.PauseTiming();
    world.Destroy(copy);
    world.Step(1.f / 60.f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate_ParsedTemplate_1000Objects_3Components)->Unit(benchmark::kMillisecond);

void BM_ParseTemplateText(benchmark::State& state) {
  std::string one = TreeOf1000();
  // About 1 MB of templates: a list of copies of the tree's text.
  std::string text = "[";
  while (text.size() < (1u << 20)) text += (text.size() > 1 ? ", " : "") + one;
  // The loop stops at the first size of 1 MiB or more, so the text overshoots by less than one
  // tree and its separator.
  text += "]";
  for (auto _ : state) {
    // The result dies inside the loop, so freeing it is timed as well.
    ParseResult r = ParseJson(text);
    benchmark::DoNotOptimize(r.ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseTemplateText)->Unit(benchmark::kMillisecond);

void BM_LoadTemplate_1000Objects(benchmark::State& state) {
  std::string text = TreeOf1000();
  for (auto _ : state) {
    // A new store for each pass keeps an earlier parse from being reused; building and destroying
    // it counts in the time.
    ResourceStore store(".");
    benchmark::DoNotOptimize(store.ParseTemplate(text, "bench.json"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadTemplate_1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
