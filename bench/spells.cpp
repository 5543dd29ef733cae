// Spells in the test arena (fifty bandits in ten packs around one player, kept alive): the frame with
// 30 of the player's fireballs and a wall of fire in flight (goal: the whole frame within 1 ms of
// logic on one core), measured against the same arena without projectiles in the same run
// (projectiles_ratio), and 50 fireball impacts spawned in one frame, blasts included (goal: 1 ms).
// Projectiles and blasts deal no damage here, so the fifty bandits stay in every measured frame.
// - BM_SpellsFrame_30FireballsAndAWall: one frame; casts that keep 30 fireballs and one wall in the air
//   run between the measured frames.
// - BM_SpellsFrame_Reference_NoProjectiles: the same arena without casts.
// - BM_SpellImpacts_50InOneFrame: 50 impacts among the packs, with their first step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ArenaSetup.h"
#include "combat/ExplosionDamage.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/ResourcesManager.h"
#include "elements/FireBallSpell.h"
#include "elements/ProjectileMover.h"
#include "enemies/Enemy.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"

namespace fs {
namespace {

using bench::kFrame;
using bench::StartArena;
using Clock = std::chrono::steady_clock;
double lastReferenceUs = 0;

// Keeps `balls` fireballs and one wall of the player's in flight, cast in turns around the player.
struct Caster {
  Ref<FireBallSpell> spell;
  int turn = 0;
  int64_t casts = 0;
  void TopUp(int balls) {
    PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
    ResourcesManager* r = OVBehaviour::resourcesManager();
    Game* g = OVBehaviour::game();
    if (!p || !r || !g || !g->trash) return;
    int flying = 0, walls = 0;
    for (Transform* t : g->trash->children())
      if (ProjectileMover* pm = t->gameObject().GetComponent<ProjectileMover>(); pm && pm->fromPlayer)
        (pm->cantExplode ? walls : flying) += 1;
    if (!spell)
      if (GameObject* o = r->InstantiateSpell("FireBall", p->transform().position(), p->transform().rotation(),
                                              g->trash.Get(), 1.f))
        spell = o->GetComponent<FireBallSpell>();
    FireBallSpell* s = spell.Get();
    if (!s) return;
    Transform& t = p->transform();
    const Quaternion facing = t.rotation();
    for (; flying < balls; ++flying) {
      t.SetRotation(Math::Euler(0.f, float((turn++ * 37) % 360), 0.f));
      s->SpellLevel(0, t);
      ++casts;
    }
    if (walls == 0) s->SpellLevel(5, t);
    // Harmless projectiles: every contact, blast and push still runs, and the packs stay for the
    // whole measure instead of dying in the first second.
    for (const Ref<ProjectileMover>& launchedOne : s->launched)
      if (ProjectileMover* pm = launchedOne.Get()) pm->damage = 0.f, pm->explosionDamage = 0.f;
    t.SetRotation(facing);
  }
};

void Frames(benchmark::State& state, int balls) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  StartArena(world, store);
  Caster caster;
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (PlayerTPS* p = OVBehaviour::player<PlayerTPS>()) p->invincible = true;
    if (balls > 0) caster.TopUp(balls);
    state.ResumeTiming();
    auto start = Clock::now();
    world.Step(kFrame);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++frames;
  }
  // Balls cast per measured frame, each replacing one that exploded or ended.
  state.counters["casts_per_frame"] = double(caster.casts) / double(frames > 0 ? frames : 1);
  const double us = total / double(frames > 0 ? frames : 1) * 1e6;
  state.counters["frame_us"] = us;
  Map* m = OVBehaviour::game()->map.Get();
  state.counters["enemies_alive"] = m ? m->EnemiesLeft() : 0;
  if (balls == 0)
    lastReferenceUs = us;
  else if (lastReferenceUs > 0)
    state.counters["projectiles_ratio"] = us / lastReferenceUs;
  world.Quit();
  Log::SetEcho(true);
}

void BM_SpellsFrame_Reference_NoProjectiles(benchmark::State& state) { Frames(state, 0); }
void BM_SpellsFrame_30FireballsAndAWall(benchmark::State& state) { Frames(state, 30); }
// The reference first: the ratio of the second uses it.
BENCHMARK(BM_SpellsFrame_Reference_NoProjectiles)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_SpellsFrame_30FireballsAndAWall)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_SpellImpacts_50InOneFrame(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  StartArena(world, store);
  const GameObject* hit = store.Load<GameObject>("Spells/FireballHit");
  Game* g = OVBehaviour::game();
  std::vector<Vector3> at;
  if (Map* m = g->map.Get())
    for (Enemy* e : m->enemies.Live()) at.push_back(e->transform().position() + Vector3(0.f, 1.f, 0.f));
  if (!hit || at.empty()) {
    state.SkipWithError("no impact template or no enemies in the arena");
    return;
  }
  for (auto _ : state) {
    if (PlayerTPS* p = OVBehaviour::player<PlayerTPS>()) p->invincible = true;
    for (int i = 0; i < 50; ++i) {
      GameObject* copy = world.Instantiate(*hit, at[size_t(i) % at.size()], Math::Identity(), g->trash.Get());
      copy->transform().SetLocalScale(Vector3(10.f));
      // No damage: the whole blast runs (sound, push, shake) and the packs stay for every iteration.
      copy->GetComponent<ExplosionDamage>()->damage = 0.f;
    }
    world.Step(kFrame);
    state.PauseTiming();
    world.DestroyChildren(*g->trash.Get());
    world.Step(kFrame);
    state.ResumeTiming();
  }
  world.Quit();
  Log::SetEcho(true);
}
BENCHMARK(BM_SpellImpacts_50InOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
