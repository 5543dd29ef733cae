// The mix as a listener hears it (the null device keeps what it would have played): distance
// roll-off through the source's curve, panning by where the source sits, and the master limiter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Pcm.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct Mix : ::testing::Test {
  World world;
  std::unique_ptr<AudioClip> level = [] {  // a steady level of 0.5: what is heard is the gain
    Pcm pcm;
    pcm.samples.assign(48000, 0.5f);
    auto c = std::make_unique<AudioClip>();
    c->SetPcm(std::move(pcm));
    return c;
  }();
  NullAudioDevice* device = nullptr;
  AudioListener* ears = world.CreateObject("Camera")->AddComponent<AudioListener>();

  void SetUp() override {
    auto d = std::make_unique<NullAudioDevice>();
    d->SetCapture(true);
    device = d.get();
    world.GetModule<AudioSystem>().SetDevice(std::move(d));
  }
  AudioSource* Source(const Vector3& at, float blend = 1.f) {
    GameObject* g = world.CreateObject("Speaker");
    g->transform().SetPosition(at);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = level.get();
    s->loop = true;
    s->spatialBlend = blend;
    s->maxDistance = 40.f;
    return s;
  }
  // Left and right level of the last frame heard.
  std::pair<float, float> Heard() {
    device->ClearCaptured();
    world.Step(kFrame);
    const auto& c = device->captured();
    return {c[c.size() - 2], c[c.size() - 1]};
  }
};

TEST_F(Mix, RollOffFollowsTheSourcesCurveOverItsMaxDistance) {
  struct Case {
    float distance;
    float customGain;   // through the curve [[0,1],[0.5,0.25],[1,0]]
    float defaultGain;  // no curve: a straight line to 0 at maxDistance
  };
  for (Case c : {Case{0.f, 1.f, 1.f}, {20.f, 0.25f, 0.5f}, {40.f, 0.f, 0.f}, {80.f, 0.f, 0.f}}) {
    SCOPED_TRACE(c.distance);
    AudioSource* custom = Source({0, 0, c.distance});
    custom->rollOff.keys = {{0, 1, 0, 0}, {0.5f, 0.25f, -1.5f, -1.5f}, {1, 0, -0.5f, -0.5f}};
    custom->Play();
    EXPECT_NEAR(Heard().first, 0.5f * c.customGain, 1e-4f);
    custom->Stop();
    AudioSource* plain = Source({0, 0, c.distance});
    plain->Play();
    EXPECT_NEAR(Heard().first, 0.5f * c.defaultGain, 1e-4f);
    plain->Stop();
    // Half 3D: half the level is heard whatever the distance.
    AudioSource* half = Source({0, 0, c.distance}, 0.5f);
    half->Play();
    EXPECT_NEAR(Heard().first, 0.5f * (0.5f + 0.5f * c.defaultGain), 1e-4f);
    half->Stop();
  }
}

TEST_F(Mix, SourcesArePannedByWhereTheySitForTheListener) {
  AudioSource* right = Source({10, 0, 0});
  right->maxDistance = 1000.f;
  right->Play();
  auto [l, r] = Heard();
  EXPECT_NEAR(r, 0.5f * 0.99f, 1e-4f);
  EXPECT_NEAR(l, 0.f, 1e-4f);
  // The listener turns around: the source is now on its left.
  ears->transform().SetRotation(Math::Euler(0, 180, 0));
  std::tie(l, r) = Heard();
  EXPECT_NEAR(l, 0.5f * 0.99f, 1e-4f);
  EXPECT_NEAR(r, 0.f, 1e-4f);
  // The source follows its object.
  right->transform().SetPosition({0, 0, 10});
  std::tie(l, r) = Heard();
  EXPECT_NEAR(l, r, 1e-4f);
  right->Stop();

  // 2D sources use their stereo pan only.
  AudioSource* flat = Source({100, 0, 0}, 0.f);
  flat->panStereo = -0.5f;
  flat->volume = 0.5f;
  flat->Play();
  std::tie(l, r) = Heard();
  EXPECT_NEAR(l, 0.25f, 1e-4f);
  EXPECT_NEAR(r, 0.125f, 1e-4f);
}

TEST_F(Mix, BrokenNumbersOnASourceAreHeardSafely) {
  AudioSource* s = Source({std::nanf(""), 0, 0});
  s->rollOff.keys = {{0, 1, 0, 0}, {1, 0, 0, 0}};
  s->volume = std::numeric_limits<float>::infinity();
  s->Play();
  auto [l, r] = Heard();
  EXPECT_TRUE(std::isfinite(l) && std::isfinite(r));
  EXPECT_EQ(l, 0.f);  // heard as past its max distance
}

TEST_F(Mix, TheLimiterKeepsALoudMixBelowItsCeiling) {
  for (int i = 0; i < 8; ++i) Source({0, 0, 0}, 0.f)->Play();  // 8 x 0.5 = 4 at full scale
  world.Step(kFrame);
  float ceiling = world.GetModule<AudioSystem>().mixer().limiter().ceiling();
  float loudest = 0.f;
  for (float s : device->captured()) loudest = std::max(loudest, std::fabs(s));
  EXPECT_LE(loudest, ceiling);
  EXPECT_NEAR(loudest, ceiling, 1e-3f);
}

TEST_F(Mix, MasterVolumeAndTheApplicationsPause) {
  AudioSource* s = Source({0, 0, 0}, 0.f);
  s->ignorePause = true;
  s->Play();
  AudioSystem& audio = world.GetModule<AudioSystem>();
  audio.SetMasterVolume(0.5f);
  EXPECT_NEAR(Heard().first, 0.25f, 1e-4f);
  // In the background everything stops, even what ignores the game's pause, and resumes after.
  audio.SetPaused(true);
  float before = s->time();
  EXPECT_EQ(Heard().first, 0.f);
  EXPECT_EQ(s->time(), before);
  audio.SetPaused(false);
  EXPECT_NEAR(Heard().first, 0.25f, 1e-4f);
  EXPECT_GT(s->time(), before);
}

TEST_F(Mix, OneShotsMixOnTopOfTheMainSound) {
  AudioSource* s = Source({0, 0, 0}, 0.f);
  s->volume = 0.5f;
  s->Play();
  s->PlayOneShot(level.get(), 0.5f);
  EXPECT_NEAR(Heard().first, 0.25f + 0.125f, 1e-4f);
}

TEST_F(Mix, StoppingFadesOutInAFewMillisecondsInsteadOfClicking) {
  AudioSource* s = Source({0, 0, 0}, 0.f);
  s->Play();
  world.Step(kFrame);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(world.GetModule<AudioSystem>().mixer().activeVoices(), 0);
  device->ClearCaptured();
  world.Step(kFrame);
  const auto& c = device->captured();
  EXPECT_GT(c[0], 0.45f);      // starts where the sound was
  EXPECT_LT(c[2 * 64], 0.3f);  // halfway down after 64 frames
  EXPECT_EQ(c[2 * 128], 0.f);  // silent after 128 frames (under 3 ms)
  EXPECT_EQ(c.back(), 0.f);
}

TEST(Mixer, ResamplesBetweenSamplesAndAcrossTheLoopSeam) {
  Mixer mixer(48000);
  auto ramp = std::make_shared<Pcm>();
  ramp->samples = {0.f, 0.1f, 0.2f, 0.3f};
  VoiceParams p;
  p.pitch = 0.5f;
  p.loop = true;
  mixer.Start(ramp, p);
  p.loop = false;
  p.gainRight = 0.f;
  VoiceId once = mixer.Start(ramp, p);
  float out[2 * 12];
  {
    std::lock_guard lock(mixer.mutex());
    mixer.Mix(out, 12);
  }
  // Left: the looping voice plus the one that ends; right: the looping voice alone. Half speed lands
  // halfway between samples; after the last sample the loop glides back to the first.
  const float looping[12] = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.15f, 0, 0.05f, 0.1f, 0.15f};
  const float ending[12] = {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.15f, 0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(out[2 * i + 1], looping[i], 1e-6f);
    EXPECT_NEAR(out[2 * i], looping[i] + ending[i], 1e-6f);
  }
  EXPECT_TRUE(mixer.Playing(once)) << "heard to its end, but the game's clock has not moved yet";
  mixer.Tick(8.0 / 48000.0);  // four samples at half speed
  EXPECT_FALSE(mixer.Playing(once));
}

// What the game asks follows the game's clock alone, whether the device is ahead of it, behind it
// or not running: a run with a sound card and its replay with the null device see the same.
TEST(Mixer, TheGameSeesItsOwnClockWhereverTheDeviceIs) {
  auto clip = std::make_shared<Pcm>();
  clip->sampleRate = 1000;
  clip->samples.assign(100, 0.25f);  // 0.1 s
  for (int deviceFrames : {0, 20, 50, 100, 400}) {
    SCOPED_TRACE(deviceFrames);
    Mixer mixer(1000);
    VoiceId v = mixer.Start(clip, {});
    {
      std::lock_guard lock(mixer.mutex());
      mixer.Advance(deviceFrames);
    }
    mixer.Reap();
    EXPECT_TRUE(mixer.Playing(v));
    EXPECT_DOUBLE_EQ(mixer.Position(v), 0.0);
    mixer.Tick(0.05);
    EXPECT_TRUE(mixer.Playing(v));
    EXPECT_NEAR(mixer.Position(v), 0.05, 1e-9);
    EXPECT_EQ(mixer.activeVoices(), 1);
    mixer.Tick(0.05);
    EXPECT_FALSE(mixer.Playing(v));
    EXPECT_EQ(mixer.activeVoices(), 0);
  }
}

// A clip's samples replacing its silent outline keep the voice where it is on both clocks.
TEST(Mixer, ReplacingAnOutlineKeepsTheVoiceAndItsPlace) {
  auto outline = std::make_shared<Pcm>();
  outline->sampleRate = 1000;
  outline->silentFrames = 100;
  auto samples = std::make_shared<Pcm>();
  samples->sampleRate = 1000;
  samples->samples.assign(100, 0.5f);
  Mixer mixer(1000);
  VoiceId v = mixer.Start(outline, {});
  mixer.Tick(0.03);
  {
    std::lock_guard lock(mixer.mutex());
    mixer.Advance(30);
  }
  ASSERT_TRUE(mixer.ReplaceClip(v, samples));
  EXPECT_NEAR(mixer.Position(v), 0.03, 1e-9);
  float out[2 * 4];
  {
    std::lock_guard lock(mixer.mutex());
    mixer.Mix(out, 4);
  }
  EXPECT_GT(out[0], 0.f) << "heard from where the outline had got to";
  auto shorter = std::make_shared<Pcm>();
  shorter->sampleRate = 1000;
  shorter->samples.assign(50, 0.5f);
  EXPECT_FALSE(mixer.ReplaceClip(v, shorter));
  EXPECT_FALSE(mixer.ReplaceClip({}, samples));
}

}  // namespace
}  // namespace fs
