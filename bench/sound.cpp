// The sound service on the game's content: 200 sound requests in one frame, as a busy fight makes
// them (goal: 1 ms or less), the load of every clip, the memory of all synthesised clips
// (reported as clip_mb; goal: 64 MB or less), and the synthesis of every recipe of the game on one
// thread (total, and the slowest clip: what a map entry would wait for if it rendered in a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/OVBootstrapper.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Pcm.h"
#include "platform/audio/Synthesizer.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundResourcesManager.h"

namespace fs {
namespace {

// Three benchmarks reach the sound code at different depths: play requests through a started
// SoundManager, clip loading through ResourceStore, and Synthesizer::Render called directly on
// recipes copied out of the loaded clips. Each builds its own store from kContent, so no result
// depends on the order they run in. They turn the log echo off first and back on at the end, since
// that switch is global to the process.
const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";

// Samples are counted as floats: 48,000 frames in 2 channels make 384,000 bytes. The cast comes
// first, so the product is taken in double and cannot overflow an integer. Every map entry must
// hold a non-null clip.
double ClipBytes(const std::map<std::string, AudioClip*>& clips) {
  double bytes = 0;
  for (auto& [name, clip] : clips) bytes += static_cast<double>(clip->frames()) * clip->channels() * sizeof(float);
  return bytes;
}

void BM_SoundRequests_200InOneFrame(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(kContent);
  World world;
  OVBootstrapper::ExecuteOVManager(world);
  SoundManager& sound = *OVManager::instance->soundManager;
  std::vector<GameObject*> owners;
  for (int i = 0; i < 10; ++i) owners.push_back(world.CreateObject("Owner"));
  world.Step(1.f / 60.f);
  for (auto _ : state) {
    // Each of the five kinds gets 40 requests. Because 5 and 4 share no factor, i = 0, 5, 10, 15
    // reaches Fist1 to Fist4 in turn.
    for (int i = 0; i < 200; ++i) {
      switch (i % 5) {
        case 0: sound.MultiSourceManager("HitSound", "Fist" + std::to_string(1 + i % 4), 1.f, 0.9f, false); break;
        case 1:
          sound.MultiSourceManager("Footstep", "Footstep_Grass" + std::to_string(1 + i % 4), 1.f, 1.f, false);
          break;
        case 2: sound.PlayOneAudioSource("UI", "Click", 1.f, 1.f, false); break;
        // Only i = 3, 8, 13, 18 (mod 20) arrive here, so four ids take ten requests each.
        case 3: sound.PlayEffect("LootBox", 1.f, std::to_string(i % 20)); break;
        case 4:
          // i % 10 is 4 or 9 here, so two ids repeat, each always with the same owner.
          sound.PlayEffect("CampFire", 1.f, 1.f, &owners[static_cast<size_t>(i) % owners.size()]->transform(), 150.f,
                           true, std::to_string(i % 10));
          break;
      }
    }
    // The step is untimed but gives every batch a frame of its own; the figure covers the request
    // calls alone.
    state.PauseTiming();
    world.Step(1.f / 60.f);
    state.ResumeTiming();
  }
  SoundResourcesManager* rc = sound.catalogue();
  state.counters["clip_mb"] = (ClipBytes(rc->effects) + ClipBytes(rc->musics)) / (1024.0 * 1024.0);
  state.counters["clips"] = static_cast<double>(rc->effects.size() + rc->musics.size());
  Log::SetEcho(true);
}
BENCHMARK(BM_SoundRequests_200InOneFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadEveryClip(benchmark::State& state) {
  Log::SetEcho(false);
  for (auto _ : state) {
    // Built inside the timed loop, so no iteration finds clips already loaded by the one before.
    ResourceStore store(kContent);
    size_t n = store.LoadAll<AudioClip>("Sounds").size();
    benchmark::DoNotOptimize(n);
  }
  Log::SetEcho(true);
}
BENCHMARK(BM_LoadEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SynthesizeEveryClip(benchmark::State& state) {
  Log::SetEcho(false);
  ResourceStore store(kContent);
  std::vector<Synthesizer::Recipe> recipes;
  for (AudioClip* c : store.LoadAll<AudioClip>("Sounds")) {
    // Clips backed by a wav are left out, so "recipes" can be lower than the number of clips.
    if (!c->wav.empty()) continue;
    Synthesizer::Recipe r;
    r.layers = c->layers;
    r.sequence = c->sequence;
    r.duration = c->duration;
    r.wrap = c->wrap;
    r.peak = c->peak;
    r.volume = c->volume;
    recipes.push_back(std::move(r));
  }
  double slowest = 0;
  for (auto _ : state) {
    for (const Synthesizer::Recipe& r : recipes) {
      auto start = std::chrono::steady_clock::now();
      Pcm pcm = Synthesizer::Render(r);
      // The maximum over all recipes and iterations, whereas the benchmark's own time is the sum
      // over all recipes.
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      benchmark::DoNotOptimize(pcm.samples.data());
    }
  }
  state.counters["slowest_clip_ms"] = slowest;
  state.counters["recipes"] = static_cast<double>(recipes.size());
  Log::SetEcho(true);
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
