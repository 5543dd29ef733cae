// The test arena: fifty bandits in ten packs that all notice, chase and fight one player (kept alive
// for the measure). Goals: logic + physics + motors at most 1 ms per frame on one core, and 60 fps or
// more rendered at 540x960 with software GL pinned to two cores (taskset -c 0,1).
// - BM_ArenaFrame_50Enemies: one frame, split into the character motors, the simulation with its
//   contact callbacks, the animators, and the rest of the logic.
// - BM_ArenaFrame_Reference_NoEnemies: the same map with its packs removed, in the same run; the
//   difference of the two logic figures is what the enemies' own logic costs (enemy_logic_us).
// - BM_ArenaRender_540x960: one world step and one finished frame of the game camera on the GL
//   renderer (SDL's offscreen driver); skips with a message where no GL context can be made.
// - BM_ArenaRender_540x960_Presented: the same, each frame presented as the game's loop presents it
//   on that driver (one frame in flight, so a world step overlaps the frame before's rasterising).
// - BM_MotorCrowd/N: N character motors walking circles on a ground with 40 obstacles, one fixed step
//   per iteration: the motors' cost per motor and step, and the simulation step with N motors in it
//   (goals: 4 us per motor at 50, 7 us at 200; the step with 50 motors at most 60 us).
#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <memory>

#include "ArenaSetup.h"
#include "PhaseTimer.h"
#include "core/Game.h"
#include "core/Map.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/ICharacterController.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"
#include "support/OffscreenGl.h"

namespace fs {
namespace {

using bench::ArenaStart;
using bench::KeepPlayerAlive;
using bench::kFrame;
using bench::StartArena;

void Frames(benchmark::State& state, bool withEnemies) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  ArenaStart start;
  start.packs = withEnemies;
  StartArena(world, store, start);
  bench::FrameSplit split(world);
  for (auto _ : state) {
    KeepPlayerAlive();
    split.Step(world);
  }
  Map* m = OVBehaviour::game()->map.Get();
  state.counters["enemies_alive"] = m ? m->EnemiesLeft() : 0;
  split.Report(state);
  world.Quit();
  Log::SetEcho(true);
}

void BM_ArenaFrame_50Enemies(benchmark::State& state) { Frames(state, true); }
void BM_ArenaFrame_Reference_NoEnemies(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_ArenaFrame_50Enemies)->Unit(benchmark::kMicrosecond)->Iterations(1800);
BENCHMARK(BM_ArenaFrame_Reference_NoEnemies)->Unit(benchmark::kMicrosecond)->Iterations(1800);

// `presented`: each frame is presented as the game's window loop does on the offscreen driver (one
// frame in flight: the next world step runs while the rasteriser finishes the frame before);
// otherwise each frame is finished before the next step (the whole frame's cost, nothing overlapped).
void Render(benchmark::State& state, bool presented) {
  OffscreenGl gl;
  std::string error;
  if (!gl.Open(540, 960, error)) {
    state.SkipWithError(("no GL context on the offscreen driver: " + error).c_str());
    return;
  }
  if (!gl.rendererError().empty()) {
    state.SkipWithError(gl.rendererError().c_str());
    return;
  }
  SdlWindow& window = gl.window();
  GlRenderer& renderer = gl.renderer();
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  world.SetScreenSize(window.drawableWidth(), window.drawableHeight());
  StartArena(world, store);
  for (auto _ : state) {
    KeepPlayerAlive();
    world.Step(kFrame);
    renderer.Render(world, window.drawableWidth(), window.drawableHeight());
    presented ? window.Present() : window.Finish();
  }
  window.Finish();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shapes"] = renderer.stats().shapes;
  state.counters["draws"] = renderer.stats().drawCalls;
  world.Quit();
  Log::SetEcho(true);
}
void BM_ArenaRender_540x960(benchmark::State& state) { Render(state, false); }
void BM_ArenaRender_540x960_Presented(benchmark::State& state) { Render(state, true); }
BENCHMARK(BM_ArenaRender_540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ArenaRender_540x960_Presented)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// ---- character motors in a crowd

class CircleWalker : public Component, public ICharacterController {
 public:
  CharacterMotor* motor = nullptr;
  float angle = 0.f, radius = 1.f;
  float yVelocity = 0.f;
  Vector3 wanted{0.f};
  void UpdateRotation(Quaternion& rotation, float dt) override {
    if (Math::SqrMagnitude(wanted) > 0.01f)
      rotation = Math::RotateTowards(rotation, Math::LookRotation(wanted), 720.f * dt);
  }
  void UpdateVelocity(Vector3& velocity, float dt) override {
    angle += 6.f / radius * dt;
    wanted = Vector3(-std::sin(angle), 0.f, std::cos(angle)) * 6.f;
    yVelocity = motor->isStableOnGround() ? 0.f : yVelocity - 70.f * dt;
    velocity = wanted + Vector3(0.f, yVelocity, 0.f);
  }
};

void BM_MotorCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0.f, -0.5f, 0.f});
  ground->AddComponent<BoxCollider>()->SetSize({200.f, 1.f, 200.f});
  for (int i = 0; i < 40; ++i) {
    GameObject* o = world.CreateObject("Obstacle");
    float a = 0.157f * static_cast<float>(i), r = 12.f + 6.f * static_cast<float>(i % 4);
    o->transform().SetPosition({r * std::cos(a), 1.f, r * std::sin(a)});
    o->AddComponent<BoxCollider>()->SetSize({1.f, 2.f, 1.f});
  }
  for (int i = 0; i < count; ++i) {
    // Rings of walkers, far enough apart that they rarely meet.
    float ring = 4.f + 2.5f * static_cast<float>(i % 12), a = 2.39996f * static_cast<float>(i);
    GameObject* g = world.CreateObject("Walker");
    g->transform().SetPosition({ring * std::cos(a), 0.f, ring * std::sin(a)});
    g->AddComponent<CapsuleCollider>()->SetCenter({0.f, 1.f, 0.f});
    auto* motor = g->AddComponent<CharacterMotor>();
    auto* walker = g->AddComponent<CircleWalker>();
    walker->motor = motor;
    walker->angle = a;
    walker->radius = ring;
    motor->SetController(walker);
  }
  for (int i = 0; i < 25; ++i) world.Step(0.02f);
  PhaseTimer motors, physics;
  motors.Around(world, {Phase::AfterFixedStep});
  physics.Around(world, {Phase::Physics, Phase::Contacts});
  int64_t steps = 0;
  for (auto _ : state) {
    world.Step(0.02f);
    ++steps;
  }
  double n = steps > 0 ? double(steps) : 1;
  state.counters["us_per_motor"] = motors.seconds / n / count * 1e6;
  state.counters["motors_us"] = motors.seconds / n * 1e6;
  state.counters["physics_step_us"] = physics.seconds / n * 1e6;
}
BENCHMARK(BM_MotorCrowd)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
