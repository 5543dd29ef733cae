// The effects service on the game's content: 50 spawns in one frame into the trash container, as a
// busy fight makes them (goal: 1 ms or less), including their first simulated step: hit sparks only,
// and a mix of the game's one-shot effects (explosions, ice, coins, splashes).
#include <benchmark/benchmark.h>

#include "core/Game.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "presentation/VfxManager.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";

void SpawnFifty(benchmark::State& state, const std::vector<std::string>& names) {
  Log::SetEcho(false);
  ResourceStore store(kContent);
  World world;
  GameObject* g = world.CreateObject("Game");
  g->SetActive(false);  // only its trash container is used
  Game* game = g->AddComponent<Game>();
  OVBehaviour::SetGame(game);
  Transform* trash = &world.CreateObject("Trash")->transform();
  game->trash = Ref<Transform>(trash);
  VfxManager* vfx = world.CreateObject("VfxManager")->AddComponent<VfxManager>();
  {
    World scene{World::Dormant{}};
    for (GameObject* r : store.LoadScene(scene, "Scenes/Main"))
      if (auto* v = r->GetComponent<VfxManager>()) vfx->prefabs = v->prefabs;
  }
  world.Step(1.f / 60.f);
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i)
      vfx->GetNPlayVfx(names[size_t(i) % names.size()], {float(i % 10), float(i % 3), 0}, Math::Identity(), 5);
    world.Step(1.f / 60.f);
    state.PauseTiming();
    world.DestroyChildren(*trash);
    world.Step(1.f / 60.f);
    state.ResumeTiming();
  }
  OVBehaviour::SetGame(static_cast<Game*>(nullptr));
  Log::SetEcho(true);
}

void BM_EffectSpawns_50InOneFrame(benchmark::State& state) { SpawnFifty(state, {"PunchHit"}); }
BENCHMARK(BM_EffectSpawns_50InOneFrame)->Unit(benchmark::kMicrosecond);

void BM_EffectSpawns_50MixedInOneFrame(benchmark::State& state) {
  SpawnFifty(state, {"PunchHit", "MagicExplosion", "FrostSpawn", "SpikyExplosion", "DirtExplosion", "CoinBlast",
                     "ThunderStrike", "WaterSplash", "GroundStomp", "LevelUpExplo"});
}
BENCHMARK(BM_EffectSpawns_50MixedInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
