// Synthesis off the frame: a recipe clip knows its length at load; the headless device never has it
// rendered, yet its sources last as long as the sound; a sound card never waits for it (a clip not
// rendered yet plays unheard at once and is heard from where it has got to once it is); a listening
// test gets samples at once.
// Also the glides of the synthesiser land on the frequencies they ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Pcm.h"
#include "platform/audio/SynthQueue.h"
#include "platform/audio/Synthesizer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Keeps the synthesis thread from starting new renders while it lives.
struct HeldSynthesis {
  HeldSynthesis() { SynthQueue::Instance().Hold(true); }
  ~HeldSynthesis() { SynthQueue::Instance().Hold(false); }
  void Release() { SynthQueue::Instance().Hold(false); }
};

struct Synthesis : ::testing::Test {
  World world;
  test::TempFolder folder;
  std::unique_ptr<ResourceStore> store;
  NullAudioDevice* device = nullptr;
  GameObject* speaker = nullptr;
  AudioSource* source = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(folder / "Sounds");
    store = std::make_unique<ResourceStore>(folder.path());
    speaker = world.CreateObject("Speaker");
    source = speaker->AddComponent<AudioSource>();
  }
  void UseDevice(bool capture, bool audible) {
    auto d = std::make_unique<NullAudioDevice>();
    d->SetCapture(capture);
    d->SetAudible(audible);
    device = d.get();
    world.GetModule<AudioSystem>().SetDevice(std::move(d));
  }
  // A one-layer clip of `seconds` that no other clip of the process shares (renders are shared by
  // recipe data across the process, also over repeated runs of a test): its frequency is its own.
  AudioClip* Recipe(const std::string& name, float seconds) {
    static int made = 0;
    const float frequency = 300.f + static_cast<float>(++made);
    test::WriteBytes(folder / ("Sounds/" + name + ".json"),
                     R"({"AudioClip": {"layers": [{"wave": "saw", "frequency": )" + std::to_string(frequency) +
                         R"(, "duration": )" + std::to_string(seconds) + "}]}}");
    return store->Load<AudioClip>("Sounds/" + name);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  int voices() { return world.GetModule<AudioSystem>().mixer().activeVoices(); }
};

TEST_F(Synthesis, TheHeadlessDeviceNeverRendersYetSourcesLastTheSoundsLength) {
  AudioClip* clip = Recipe("Headless", 0.5f);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);  // known at load
  EXPECT_EQ(clip->frames(), 24000);
  EXPECT_FALSE(clip->silent());
  source->clip = clip;
  source->Play();
  source->PlayOneShot(clip);
  Frames(27);  // 0.45 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45f, 0.02f);
  Frames(6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(clip->ready());  // nobody heard it, so it was never rendered
}

// Whether a source plays and where it stands are the same as on the headless device however late
// the samples come, so the game (which reads both) cannot tell how fast the synthesis thread is.
TEST_F(Synthesis, ASoundCardNeverWaitsWhatIsNotRenderedPlaysUnheardAndIsHeardFromWhereItGotTo) {
  struct Case {
    const char* name;
    bool oneShot;
    bool loop;
    int framesWaited;  // before its samples are ready
    bool playsAfter;   // still playing once they are (the clip lasts 1 s)
  };
  const Case cases[] = {
      {"loop, ready late", false, true, 30, true},
      {"main sound, a little late", false, false, 3, true},
      {"main sound, ready after its end", false, false, 70, false},
      {"one-shot, a little late", true, false, 3, true},
      {"one-shot, ready after its end", true, false, 70, false},
  };
  UseDevice(false, true);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClip* clip = Recipe("Late" + std::to_string(++n), 1.f);
    {
      HeldSynthesis held;
      if (c.oneShot) {
        source->PlayOneShot(clip);
      } else {
        source->clip = clip;
        source->loop = c.loop;
        source->Play();
        source->SetTime(0.25f);
      }
      EXPECT_TRUE(source->isPlaying());  // at once, unheard
      Frames(c.framesWaited);
      if (!c.oneShot && c.playsAfter) {  // unheard, it moves on as a heard sound would
        EXPECT_NEAR(source->time(), std::fmod(0.25f + c.framesWaited * kFrame, 1.f), 1e-3f);
      }
    }
    SynthQueue::Instance().WaitIdle();
    Frames(1);
    EXPECT_EQ(source->isPlaying(), c.playsAfter);
    EXPECT_EQ(voices(), c.playsAfter ? 1 : 0);
    if (!c.oneShot && c.playsAfter) {  // heard from where it had got to, not from where it was asked to start
      EXPECT_NEAR(source->time(), std::fmod(0.25f + (c.framesWaited + 1) * kFrame, 1.f), 1e-3f);
    }
    source->Stop();
    source->loop = false;
    Frames(1);
  }
}

TEST_F(Synthesis, AListeningTestHearsARecipeClipInItsFirstFrame) {
  UseDevice(true, false);
  AudioClip* clip = Recipe("Listen", 0.5f);
  HeldSynthesis held;  // the synthesis thread is not needed: the clip renders at once
  source->PlayOneShot(clip);
  Frames(1);
  float loudest = 0.f;
  for (float s : device->captured()) loudest = std::max(loudest, std::fabs(s));
  EXPECT_GT(loudest, 0.1f);
}

// Frequency of a mono stretch by its upward zero crossings.
float FrequencyAt(const Pcm& pcm, float from, float to) {
  auto a = static_cast<size_t>(from * static_cast<float>(pcm.sampleRate));
  auto b = static_cast<size_t>(to * static_cast<float>(pcm.sampleRate));
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) crossings += pcm.samples[i - 1] < 0.f && pcm.samples[i] >= 0.f;
  return static_cast<float>(crossings) / (to - from);
}

TEST(Synthesizer, GlidesStartAndEndOnTheirFrequencies) {
  struct Case {
    const char* name;
    float from, to;
  };
  const Case cases[] = {{"up two octaves", 400.f, 1600.f}, {"down", 2000.f, 500.f}, {"no glide", 800.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Synthesizer::Recipe r;
    SynthLayer l;
    l.frequency = c.from;
    l.slideTo = c.to;
    l.duration = 2.f;
    l.envelope.attack = 0.f;
    l.envelope.release = 0.f;
    r.layers.push_back(l);
    Pcm pcm = Synthesizer::Render(r);
    float end = c.to > 0.f ? c.to : c.from;
    // Over 50 ms at either end the glide moves the pitch by at most a few percent.
    EXPECT_NEAR(FrequencyAt(pcm, 0.f, 0.05f), c.from, 0.05f * c.from);
    EXPECT_NEAR(FrequencyAt(pcm, 1.95f, 2.f), end, 0.05f * end);
    // Halfway an exponential glide is at the geometric mean.
    EXPECT_NEAR(FrequencyAt(pcm, 0.975f, 1.025f), std::sqrt(c.from * end), 0.05f * std::sqrt(c.from * end));
  }
}

}  // namespace
}  // namespace fs
