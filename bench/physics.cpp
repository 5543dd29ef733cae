// Cost of the physics layer over Bullet, each against raw Bullet in the same run (ratio reported):
// - Step: one 20 ms frame of 200 dynamic bodies (boxes and spheres dropped onto the ground) and 50
//   trigger volumes, through our components (sync, step, write-back, contact scan, callbacks to a
//   component on every trigger), against the same shapes stepped by raw Bullet with the same contact
//   scan and the poses read back. Goal: ratio 1.3 or less. Each drop runs 250 steps (5 s: falling,
//   piling, resting), then the scene is rebuilt outside the timing.
// - Motor: one character motor update (controller callbacks, overlap check, collide and slide, ground
//   probe) walking in circles among obstacles, against the three raw Bullet queries such an update
//   needs at least. Goal: 10 us or less.
// - Sync: the check that finds transforms moved by code (each collider's transform version is
//   compared with the one pushed last), for 1,000 static colliders of which 10 move per step;
//   reported per collider.
// - Raycast: one ray cast down onto a field of 1,000 (and 4,000) static colliders that nothing moves,
//   so only the query itself is paid. Goal: 2 us or less with 1,000. The variant where one collider
//   moves before each ray shows what a query pays after a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletReferenceScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/ICharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

using Clock = std::chrono::steady_clock;
using Shape = BulletReferenceScene::Shape;
constexpr float kStep = 0.02f;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Ground, 50 trigger pads on it and 200 bodies above them in a 10 x 20 grid on three heights.
std::vector<Shape> DropScene() {
  std::vector<Shape> shapes;
  shapes.push_back({{0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f}, false, false, false});
  for (int i = 0; i < 50; ++i) {
    float x = -7.5f + 3.f * static_cast<float>(i % 5), z = -14.f + 3.f * static_cast<float>(i / 5);
    shapes.push_back({{x, 0.5f, z}, {2.f, 1.f, 2.f}, false, false, true});
  }
  for (int i = 0; i < 200; ++i) {
    float x = -7.f + 1.5f * static_cast<float>(i % 10), z = -14.5f + 1.5f * static_cast<float>(i / 10);
    float y = 1.f + 1.3f * static_cast<float>(i % 3);
    bool sphere = i % 2 == 1;
    shapes.push_back({{x, y, z}, sphere ? Vector3(0.5f) : Vector3(1.f), sphere, true, false});
  }
  return shapes;
}

struct TriggerCounter : Component {
  uint64_t events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerStay(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

void Build(World& world, const std::vector<Shape>& shapes) {
  for (const Shape& s : shapes) {
    GameObject* g = world.CreateObject(s.dynamic ? "Body" : s.trigger ? "Trigger" : "Ground");
    g->transform().SetPosition(s.position);
    if (s.sphere) {
      g->AddComponent<SphereCollider>()->SetRadius(s.size.x);
    } else {
      auto* box = g->AddComponent<BoxCollider>();
      box->SetSize(s.size);
      box->SetTrigger(s.trigger);
    }
    if (s.trigger) g->AddComponent<TriggerCounter>();
    if (s.dynamic) g->AddComponent<Rigidbody>();
  }
}

void BM_Step_200Bodies_50Triggers(benchmark::State& state) {
  const std::vector<Shape> shapes = DropScene();
  std::unique_ptr<World> world;
  std::unique_ptr<BulletReferenceScene> raw;
  int step = 250;
  double ours = 0, reference = 0;
  size_t oursPairs = 0, rawPairs = 0;
  for (auto _ : state) {
    if (step == 250) {
      raw.reset();
      world.reset();
      world = std::make_unique<World>();
      Build(*world, shapes);
      world->Step(kStep);  // first activations and the first step, like the reference's next line
      raw = std::make_unique<BulletReferenceScene>(shapes);
      raw->Step(kStep);
      step = 1;
    }
    auto t0 = Clock::now();
    world->Step(kStep);
    auto t1 = Clock::now();
    raw->Step(kStep);
    auto t2 = Clock::now();
    ours += Seconds(t0, t1);
    reference += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
    oursPairs += world->GetModule<PhysicsWorld>().contactCount();
    rawPairs += raw->touchingPairs();
    ++step;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = 1e6 * ours / n;
  state.counters["raw_us"] = 1e6 * reference / n;
  state.counters["ratio"] = ours / reference;
  state.counters["pairs_ours"] = static_cast<double>(oursPairs) / n;  // the two scans see the same contacts
  state.counters["pairs_raw"] = static_cast<double>(rawPairs) / n;
}
BENCHMARK(BM_Step_200Bodies_50Triggers)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- the character motor

class CircleWalker : public Component, public ICharacterController {
 public:
  CharacterMotor* motor = nullptr;
  float angle = 0.f;
  float yVelocity = 0.f;
  Vector3 wanted{0.f};
  void UpdateRotation(Quaternion& rotation, float dt) override {
    if (Math::SqrMagnitude(wanted) > 0.01f)
      rotation = Math::RotateTowards(rotation, Math::LookRotation(wanted), 720.f * dt);
  }
  void UpdateVelocity(Vector3& velocity, float dt) override {
    angle += 0.7f * dt;
    wanted = Vector3(std::cos(angle), 0.f, std::sin(angle)) * 8.f;
    yVelocity = motor->isStableOnGround() ? 0.f : yVelocity - 70.f * dt;
    velocity = wanted + Vector3(0.f, yVelocity, 0.f);
  }
};

// Ground and 40 boxes (walls, low steps, pillars) around a circle of radius 11 around the origin.
std::vector<Shape> Obstacles() {
  std::vector<Shape> shapes;
  shapes.push_back({{0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f}, false, false, false});
  for (int i = 0; i < 40; ++i) {
    float a = 0.157f * static_cast<float>(i);
    float r = 9.f + 3.f * static_cast<float>(i % 3);
    Vector3 size = i % 4 == 0 ? Vector3(3.f, 0.3f, 3.f) : i % 4 == 1 ? Vector3(0.5f, 2.f, 4.f) : Vector3(1.f, 3.f, 1.f);
    shapes.push_back({{r * std::cos(a), 0.5f * size.y, r * std::sin(a)}, size, false, false, false});
  }
  return shapes;
}

void BM_MotorUpdate(benchmark::State& state) {
  const std::vector<Shape> shapes = Obstacles();
  World world;
  Build(world, shapes);
  BulletReferenceScene raw(shapes);
  GameObject* g = world.CreateObject("Player");
  g->transform().SetPosition({11.f, 0.f, 0.f});
  auto* capsule = g->AddComponent<CapsuleCollider>();
  capsule->SetCenter({0.f, 1.f, 0.f});
  auto* motor = g->AddComponent<CharacterMotor>();
  auto* walker = g->AddComponent<CircleWalker>();
  walker->motor = motor;
  motor->SetController(walker);
  world.Step(kStep);
  double ours = 0, reference = 0;
  for (auto _ : state) {
    Vector3 from = motor->position();
    auto t0 = Clock::now();
    motor->Simulate(kStep);
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(raw.MotorSweeps(from, walker->wanted * kStep, 0.5f, 2.f, 0.52f));
    auto t2 = Clock::now();
    ours += Seconds(t0, t1);
    reference += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = 1e6 * ours / n;
  state.counters["raw_us"] = 1e6 * reference / n;
  state.counters["ratio"] = ours / reference;
  state.counters["grounded"] = motor->isStableOnGround() ? 1 : 0;
}
BENCHMARK(BM_MotorUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- finding moved transforms

void BM_SyncTransforms_1000Static(benchmark::State& state) {
  World world;
  std::vector<Transform*> movers;
  for (int i = 0; i < 1000; ++i) {
    GameObject* g = world.CreateObject("Static");
    g->transform().SetPosition({2.f * static_cast<float>(i % 40), 0.f, 2.f * static_cast<float>(i / 40)});
    g->AddComponent<BoxCollider>();
    if (i % 100 == 0) movers.push_back(&g->transform());
  }
  PhysicsWorld& physics = world.GetModule<PhysicsWorld>();
  physics.SyncTransforms();
  float t = 0.f;
  for (auto _ : state) {
    t += kStep;
    for (Transform* m : movers) m->SetLocalPosition(m->localPosition() + Vector3(0.f, std::sin(t) * 0.01f, 0.f));
    physics.SyncTransforms();
  }
  state.counters["ns_per_collider"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyncTransforms_1000Static)->Unit(benchmark::kMicrosecond);

// ---- queries

void BM_Raycast_Static(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool moveOne = state.range(1) != 0;
  World world;
  Transform* mover = nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject* g = world.CreateObject("Static");
    g->transform().SetPosition({2.f * static_cast<float>(i % 40), 0.f, 2.f * static_cast<float>(i / 40)});
    g->AddComponent<BoxCollider>();
    if (i == count / 2) mover = &g->transform();
  }
  PhysicsWorld& physics = world.GetModule<PhysicsWorld>();
  world.Step(kStep);
  int i = 0, hits = 0;
  float t = 0.f;
  for (auto _ : state) {
    if (moveOne) {
      t += kStep;
      mover->SetLocalPosition(mover->localPosition() + Vector3(0.f, std::sin(t) * 0.01f, 0.f));
    }
    int at = (i++ * 37) % count;
    Vector3 origin(2.f * static_cast<float>(at % 40), 5.f, 2.f * static_cast<float>(at / 40));
    RaycastHit hit;
    hits += physics.Raycast(origin, Vec3::down, hit, 20.f) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast_Static)
    ->ArgNames({"colliders", "moveOne"})
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
