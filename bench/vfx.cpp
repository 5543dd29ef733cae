// The effects service on the game's content: 50 hit-spark spawns in one frame into the trash
// container, as a busy fight makes them (goal: 1 ms or less), including their first simulated step.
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

void BM_EffectSpawns_50InOneFrame(benchmark::State& state) {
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
  Dictionary hit;
  hit.name = "PunchHit";
  hit.template_.Set(store.Load<GameObject>("Effects/PunchHit"), "Effects/PunchHit");
  vfx->prefabs = {hit};
  world.Step(1.f / 60.f);
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) vfx->GetNPlayVfx("PunchHit", {float(i % 10), float(i % 3), 0}, Math::Identity(), 5);
    world.Step(1.f / 60.f);
    state.PauseTiming();
    world.DestroyChildren(*trash);
    world.Step(1.f / 60.f);
    state.ResumeTiming();
  }
  Log::SetEcho(true);
}
BENCHMARK(BM_EffectSpawns_50InOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
