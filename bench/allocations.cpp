// Heap allocations per frame of the running game (goal: none in the steady state), counted by a
// replaced operator new, on the hub with the player standing and walking (the move key held, its
// direction turned every second so that the player stays on the hub: held one way it walks into the
// water and the map loads again, which is not a walking frame). Each case plays ten seconds first,
// then counts over ten seconds and reports allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/OVBootstrapper.h"
#include "platform/input/Input.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// The replaced operators pair malloc with free themselves; GCC still warns that free meets a pointer
// from operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmFrames = 600;
constexpr int kCountedFrames = 600;
constexpr int kWalkFrames = 60;

void Frames(benchmark::State& state, bool holdMove) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "Hub");
  world.GetModule<DeviceStorage>().Use(std::move(progress));
  OVBootstrapper::StartGame(world, store);
  Input& input = world.GetModule<Input>();
  // Walking: the move key held, right for a second, then left for a second, and so on, so that the
  // player stays on the hub (held one way, it walks into the water and the map is loaded again).
  int64_t frame = 0;
  auto step = [&] {
    if (holdMove && frame % kWalkFrames == 0) {
      const bool right = frame / kWalkFrames % 2 == 0;
      input.KeyUp(right ? "A" : "D");
      input.KeyDown(right ? "D" : "A");
    }
    world.Step(kFrame);
    ++frame;
  };
  for (int i = 0; i < kWarmFrames; ++i) step();
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (int i = 0; i < kCountedFrames; ++i) step();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    frames += kCountedFrames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  world.Quit();
  Log::SetEcho(true);
}

void BM_Allocations_HubStanding(benchmark::State& state) { Frames(state, false); }
void BM_Allocations_HubHoldingMove(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_Allocations_HubStanding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Allocations_HubHoldingMove)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
