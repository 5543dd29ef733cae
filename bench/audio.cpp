// Cost of sound.
// - Mix: 32 voices (mono and stereo clips, pitches that need resampling, looping) mixed in blocks of
//   512 stereo frames at 48 kHz through the limiter, as the sound card's thread does. core_percent is
//   the share of one core spent mixing in real time (goal: 3 % or less).
// - Reference: one voice, in the same run; the ratio to it says what each further voice costs.
// - Sources: the main thread's frame work for 32 playing 3D sources (gains, pan, hand-off to the mixer).
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Pcm.h"
#include "platform/audio/Synthesizer.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

constexpr int kBlock = 512;
constexpr int kRate = 48000;

std::shared_ptr<const Pcm> Tone(int channels, float seconds, float hz) {
  Synthesizer::Recipe r;
  SynthLayer l;
  l.wave = Waveform::saw;
  l.frequency = hz;
  l.duration = seconds;
  l.pan = channels == 2 ? 0.3f : 0.f;
  r.layers.push_back(l);
  return std::make_shared<const Pcm>(Synthesizer::Render(r, kRate));
}

void MixVoices(benchmark::State& state, int voices) {
  Mixer mixer(kRate);
  auto mono = Tone(1, 2.f, 220.f), stereo = Tone(2, 2.f, 330.f);
  for (int i = 0; i < voices; ++i) {
    VoiceParams p;
    p.gainLeft = 0.05f;
    p.gainRight = 0.04f;
    p.pitch = 0.75f + 0.05f * static_cast<float>(i % 10);
    p.loop = true;
    mixer.Start(i % 3 == 0 ? stereo : mono, p, 0.01 * i);
  }
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    std::lock_guard lock(mixer.mutex());
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  // time per block / length of a block, in percent of one core
  double blockSeconds = static_cast<double>(kBlock) / kRate;
  state.counters["core_percent"] = benchmark::Counter(static_cast<double>(state.iterations()) * blockSeconds / 100.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Mix_32Voices(benchmark::State& state) { MixVoices(state, 32); }
BENCHMARK(BM_Mix_32Voices)->Unit(benchmark::kMicrosecond);

void BM_Mix_Reference_1Voice(benchmark::State& state) { MixVoices(state, 1); }
BENCHMARK(BM_Mix_Reference_1Voice)->Unit(benchmark::kMicrosecond);

void BM_Sources_32Playing3D(benchmark::State& state) {
  World world;
  AudioClip clip;
  clip.SetPcm(Pcm(*Tone(1, 1.f, 440.f)));
  world.CreateObject("Camera")->AddComponent<AudioListener>();
  for (int i = 0; i < 32; ++i) {
    GameObject* g = world.CreateObject("Speaker");
    g->transform().SetPosition({static_cast<float>(i), 0, 5});
    auto* s = g->AddComponent<AudioSource>();
    s->clip = &clip;
    s->loop = true;
    s->spatialBlend = 1.f;
    s->maxDistance = 50.f;
    s->Play();
  }
  AudioSystem& audio = world.GetModule<AudioSystem>();
  for (auto _ : state) audio.Update();
}
BENCHMARK(BM_Sources_32Playing3D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
