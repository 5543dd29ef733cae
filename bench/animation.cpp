// Cost of the animators' pass.
// - 200 animators, each playing a looping clip with 4 curves on two children (goal: 0.3 ms or less
//   per frame in a Release build).
//   Allocations per frame are counted too (the goal is none).
// - The same with a blend of two such clips and a float parameter written every frame by id, plus
//   one event per clip pass (a receiver registered on each object).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/runtime/World.h"

// Every allocation of the program is counted, so a frame's allocations can be reported. (GCC takes
// the malloc/free pair behind these replacements, once inlined, for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long long> g_allocations{0};
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace fs {
namespace {

constexpr int kAnimators = 200;
constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<AnimationClip> MakeClip(float length, bool withEvent) {
  auto clip = std::make_unique<AnimationClip>();
  clip->length = length;
  clip->loop = true;
  auto curve = [&](float a, float b) {
    Curve c = Curve::Linear(0, a, length / 2, b);
    c.keys.push_back({length, a, 0, 0});
    return c;
  };
  clip->curves = {{"Hips", AnimatedProperty::PositionY, curve(0, 0.2f)},
                  {"Hips", AnimatedProperty::RotationX, curve(-10, 10)},
                  {"Hips/Arm", AnimatedProperty::RotationZ, curve(0, 45)},
                  {"Hips/Arm", AnimatedProperty::ScaleY, curve(1, 1.2f)}};
  if (withEvent) clip->events = {{length / 2, "Footstep", ""}};
  return clip;
}

struct Receiver : Component {
  int heard = 0;
};

struct Scene {
  World world;
  std::unique_ptr<AnimationClip> walk, run;
  AnimatorController controller;
  std::vector<Animator*> animators;
  std::vector<int> speedIds;

  explicit Scene(bool blend) {
    walk = MakeClip(1.f, blend);
    run = MakeClip(0.6f, blend);
    if (blend) {
      controller.parameters = {{"Speed", AnimatorParameterType::Float, {0}}};
      AnimatorState s;
      s.name = "Move";
      s.blend.x = "Speed";
      s.blend.motions = {{walk.get(), 0, 0}, {run.get(), 1, 0}};
      controller.states = {s};
    } else {
      AnimatorState s;
      s.name = "Walk";
      s.clip = walk.get();
      controller.states = {s};
    }
    for (int i = 0; i < kAnimators; ++i) {
      GameObject* root = world.CreateObject("Enemy");
      GameObject* hips = world.CreateObject("Hips", &root->transform());
      world.CreateObject("Arm", &hips->transform());
      Animator* a = root->AddComponent<Animator>();
      a->controller = &controller;
      animators.push_back(a);
      if (blend) {
        speedIds.push_back(a->ParameterId("Speed"));
        Receiver* r = root->AddComponent<Receiver>();
        AnimationEvents::On(*r, "Footstep", [r](const AnimationEvent&) { ++r->heard; });
      }
    }
    world.Step(kFrame);
  }
};

void PerFrameCounters(benchmark::State& state, long long allocations) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_animator"] =
      benchmark::Counter(frames * kAnimators, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

void BM_Animators_200x4Curves(benchmark::State& state) {
  Scene scene(false);
  long long before = g_allocations;
  for (auto _ : state) scene.world.Step(kFrame);
  PerFrameCounters(state, g_allocations - before);
}
BENCHMARK(BM_Animators_200x4Curves)->Unit(benchmark::kMicrosecond);

void BM_Animators_200Blends_ParameterEveryFrame_Events(benchmark::State& state) {
  Scene scene(true);
  float t = 0;
  long long before = g_allocations;
  for (auto _ : state) {
    t += kFrame;
    float speed = 0.5f + 0.5f * std::sin(t);
    for (size_t i = 0; i < scene.animators.size(); ++i) scene.animators[i]->SetFloat(scene.speedIds[i], speed);
    scene.world.Step(kFrame);
  }
  PerFrameCounters(state, g_allocations - before);
}
BENCHMARK(BM_Animators_200Blends_ParameterEveryFrame_Events)->Unit(benchmark::kMicrosecond);

// The frame loop with the same objects and no animator, to tell the animators' share.
void BM_Reference_SameObjectsNoAnimator(benchmark::State& state) {
  World world;
  for (int i = 0; i < kAnimators; ++i) {
    GameObject* root = world.CreateObject("Enemy");
    GameObject* hips = world.CreateObject("Hips", &root->transform());
    world.CreateObject("Arm", &hips->transform());
  }
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_Reference_SameObjectsNoAnimator)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
