// Cost of the tween pass: 10,000 running tweens of mixed kinds, one per object (goal: 0.5 ms or
// less per frame, Release). Medians of 9 repetitions.
// - Frame_10000MixedTweens: a whole world frame with the tweens running.
// - Pass_10000MixedTweens: the tween pass alone, for 10,000 tweens and for 1,000 (which mostly fit
//   in the caches: the difference per tween is what memory costs). Its counter x_direct is the ratio
//   to the reference below, measured in the same run.
// - Reference_DirectWrites: the same objects given the same kinds of values by a plain loop (the
//   eased value computed by hand and written with the transform's setters): what the writes alone
//   cost, without timing, loops, weak targets or callbacks.
// The mix: local moves (yoyo), world moves (half of them on children), scales, shortest and
// beyond-360 rotations (incremental spins), punches, jumps, value tweens with a callback, and colour
// tweens through a module's plain property functions. Every tween loops for ever so all stay running.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace fs {
namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

struct Tint : Component {
  Vector4 colour{1.f};
};

TweenProperty TintColour() {
  return {[](Object& o) { return static_cast<Tint&>(o).colour; },
          [](Object& o, const Vector4& v) { static_cast<Tint&>(o).colour = v; }};
}

float g_sink = 0.f;

struct Scene {
  std::vector<Transform*> transforms;
  std::vector<Tint*> tints;
};

Scene Populate(World& world, bool withTweens, int count = kTweens) {
  Scene scene;
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({5.f, 0.f, 0.f});
  TweenSystem& tweens = world.GetModule<TweenSystem>();
  for (int i = 0; i < count; ++i) {
    // Half the world moves are on children (their parent's inverse is part of the cost).
    GameObject* g = world.CreateObject("Thing", i % 20 == 1 ? &parent->transform() : nullptr);
    Transform& t = g->transform();
    Tint* tint = i % 10 == 9 ? g->AddComponent<Tint>() : nullptr;
    scene.transforms.push_back(&t);
    scene.tints.push_back(tint);
    if (!withTweens) continue;
    const float d = 0.5f + static_cast<float>(i % 7) * 0.25f;
    switch (i % 10) {
      case 0:
      case 2:
      case 3: Tweens::LocalMoveY(t, 2.f, d).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Move(t, Vector3(1.f, 2.f, 3.f), d).SetLoops(-1, LoopType::Yoyo); break;
      case 4: Tweens::Scale(t, 1.25f, d).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo); break;
      case 5:
        if (i % 20 == 5)
          Tweens::LocalRotate(t, Vector3(0.f, 90.f, 30.f), d).SetLoops(-1, LoopType::Yoyo);
        else
          Tweens::LocalRotate(t, Vector3(0.f, 0.f, 180.f), d, RotateMode::Beyond360)
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Incremental);
        break;
      case 6: Tweens::PunchScale(t, Vector3(0.1f), d).SetLoops(-1); break;
      case 7: Tweens::Jump(t, Vector3(2.f, 0.f, 0.f), 1.f, 1, d).SetLoops(-1, LoopType::Yoyo); break;
      case 8: Tweens::Value(0.f, 1.f, d, [](float v) { g_sink += v; }).SetLoops(-1); break;
      default:
        tweens.To(*tint, TweenKind::Colour, TweenValueType::Float4, TintColour(), Vector4(1.f, 0.f, 0.f, 1.f), d)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
  world.Step(kFrame);  // first activations; every tween has started
  return scene;
}

// One frame of the same kinds of writes without the tween system.
void DirectWrites(const Scene& scene, float time) {
  const size_t n = scene.transforms.size();
  for (size_t i = 0; i < n; ++i) {
    Transform& t = *scene.transforms[i];
    const float p = std::fmod(time + static_cast<float>(i % 7) * 0.1f, 1.f);
    const float e = p * (2.f - p);
    switch (i % 10) {
      case 0:
      case 2:
      case 3: t.SetLocalPosition({t.localPosition().x, 2.f * e, t.localPosition().z}); break;
      case 1: t.SetPosition(Vector3(1.f, 2.f, 3.f) * e); break;
      case 4: t.SetLocalScale(Vector3(1.f + 0.25f * p)); break;
      case 5: t.SetLocalRotation(Math::Euler(0.f, 0.f, 180.f * p)); break;
      case 6: t.SetLocalScale(Vector3(1.f + 0.1f * std::sin(10.f * p) * (1.f - p))); break;
      case 7: t.SetPosition({2.f * e, 4.f * p * (1.f - p), 0.f}); break;
      case 8: g_sink += e; break;
      default: scene.tints[i]->colour = Vector4(1.f, 1.f - e, 1.f - e, 1.f); break;
    }
  }
}

void PerTween(benchmark::State& state, int64_t tweens) {
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations() * tweens),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame_10000MixedTweens(benchmark::State& state) {
  World world;
  Populate(world, true);
  for (auto _ : state) world.Step(kFrame);
  PerTween(state, kTweens);
}
BENCHMARK(BM_Frame_10000MixedTweens)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

void BM_Pass_10000MixedTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  Scene scene = Populate(world, true, count);
  TweenSystem& tweens = world.GetModule<TweenSystem>();
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  PerTween(state, count);

  // The reference, timed the same way in the same run.
  using Clock = std::chrono::steady_clock;
  const int frames = static_cast<int>(std::max<int64_t>(state.iterations(), 10));
  Clock::time_point begin = Clock::now();
  for (int f = 0; f < frames; ++f) DirectWrites(scene, static_cast<float>(f) * kFrame);
  double direct = std::chrono::duration<double>(Clock::now() - begin).count() / frames;
  begin = Clock::now();
  for (int f = 0; f < frames; ++f) tweens.Update(kFrame, kFrame);
  double pass = std::chrono::duration<double>(Clock::now() - begin).count() / frames;
  state.counters["x_direct"] = pass / direct;
}
BENCHMARK(BM_Pass_10000MixedTweens)
    ->Arg(10000)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

void BM_Reference_DirectWrites(benchmark::State& state) {
  World world;
  Scene scene = Populate(world, false);
  float time = 0.f;
  for (auto _ : state) {
    DirectWrites(scene, time);
    time += kFrame;
  }
  benchmark::DoNotOptimize(g_sink);
  PerTween(state, kTweens);
}
BENCHMARK(BM_Reference_DirectWrites)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
