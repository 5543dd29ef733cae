// Sources under the null device: play positions follow real time, so the game sees the same source
// state (playing, position, end) as with a sound card; pause, seek, pitch and the game's pause.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Pcm.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "support/Stepping.h"

namespace fs {
namespace {

constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<AudioClip> Clip(float seconds, int rate = 48000) {
  Pcm pcm;
  pcm.sampleRate = rate;
  pcm.samples.assign(static_cast<size_t>(seconds * static_cast<float>(rate) + 0.5f), 0.25f);
  auto clip = std::make_unique<AudioClip>();
  clip->SetPcm(std::move(pcm));
  return clip;
}

struct Sources : ::testing::Test {
  World world;
  std::unique_ptr<AudioClip> second = Clip(1.f);
  AudioSource* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  Mixer& mixer() { return world.GetModule<AudioSystem>().mixer(); }
  void Frames(int n) { StepFrames(world, n, kFrame); }
};

TEST_F(Sources, APlayedClipRunsInRealTimeAndEnds) {
  source->clip = second.get();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
  Frames(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  Frames(29);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
  EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(Sources, ALoopingSourceWrapsAndKeepsPlaying) {
  auto half = Clip(0.5f);
  source->clip = half.get();
  source->loop = true;
  source->Play();
  Frames(45);  // 0.75 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
  source->loop = false;  // takes effect from the next frame: the sound ends at the clip's end
  Frames(14);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sources, OneShotsOverlapOnOneSourceAndEnd) {
  auto shot = Clip(0.25f);
  source->PlayOneShot(shot.get());
  Frames(6);
  source->PlayOneShot(shot.get(), 0.5f);
  EXPECT_EQ(mixer().activeVoices(), 2);
  EXPECT_TRUE(source->isPlaying());
  Frames(9);  // the first ends at 0.25 s
  EXPECT_EQ(mixer().activeVoices(), 1);
  EXPECT_TRUE(source->isPlaying());
  Frames(6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(Sources, PlayCutsTheCurrentSoundAndStartsOver) {
  source->clip = second.get();
  source->Play();
  Frames(30);
  source->Play();
  EXPECT_EQ(source->time(), 0.f);
  EXPECT_EQ(mixer().activeVoices(), 1);
  Frames(59);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Sources, PauseResumeAndSeek) {
  source->clip = second.get();
  source->Play();
  Frames(12);  // 0.2 s
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Frames(30);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(6);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  source->SetTime(0.9f);
  EXPECT_NEAR(source->time(), 0.9f, 1e-4f);
  Frames(7);
  EXPECT_FALSE(source->isPlaying());

  // A time set while stopped is where the next Play starts (music resumes where it was left).
  source->SetTime(0.75f);
  source->Play();
  EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
  Frames(15);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // and only that once
  EXPECT_EQ(source->time(), 0.f);

  // Seeking past the end of a looping clip wraps; nonsense times are taken as 0.
  source->loop = true;
  source->SetTime(2.5f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  source->SetTime(std::nanf(""));
  EXPECT_EQ(source->time(), 0.f);
}

TEST_F(Sources, TimeScaleZeroFreezesSourcesExceptThoseIgnoringThePause) {
  AudioSource* music = world.CreateObject("Music")->AddComponent<AudioSource>();
  music->ignorePause = true;
  for (AudioSource* s : {source, music}) {
    s->clip = second.get();
    s->Play();
  }
  Frames(6);
  Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_TRUE(source->isPlaying());  // frozen, not stopped
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  EXPECT_NEAR(music->time(), 0.6f, 1e-4f);
  Time::SetTimeScale(0.5f);  // slow motion does not slow sound down
  Frames(6);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  EXPECT_NEAR(music->time(), 0.7f, 1e-4f);
  Time::SetTimeScale(1.f);
}

TEST_F(Sources, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch;
    int framesToEnd;  // at 60 frames a second, for a one-second clip
  };
  for (Case c : {Case{2.f, 30}, {0.5f, 120}, {1.f, 60}}) {
    SCOPED_TRACE(c.pitch);
    source->clip = second.get();
    source->pitch = c.pitch;
    source->Play();
    Frames(c.framesToEnd - 1);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
  }
  // A clip at another sample rate is resampled: its length in seconds is kept.
  auto slow = Clip(0.5f, 24000);
  source->pitch = 1.f;
  source->clip = slow.get();
  source->Play();
  Frames(29);
  EXPECT_NEAR(source->time(), 29.f / 60.f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sources, SoundStopsWithItsSourceObjectOrClip) {
  source->clip = second.get();
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().activeVoices(), 0);

  source->SetEnabled(true);
  source->Play();
  source->PlayOneShot(second.get());
  source->gameObject().SetActive(false);
  EXPECT_EQ(mixer().activeVoices(), 0);

  source->gameObject().SetActive(true);
  source->Play();
  auto other = Clip(1.f);
  source->clip = other.get();  // a new clip replaces the sound at the next frame
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->clip = nullptr;  // so does clearing it
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  source->clip = second.get();
  source->Play();
  world.Destroy(&source->gameObject());
  EXPECT_EQ(mixer().activeVoices(), 0);
  Frames(2);
}

TEST_F(Sources, AGoneClipKeepsPlayingSafelyUntilItsEnd) {
  auto gone = Clip(0.5f);
  source->clip = gone.get();
  source->Play();
  gone.reset();  // the voice keeps its own reference to the samples
  Frames(15);
  EXPECT_TRUE(source->isPlaying());
  Frames(15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sources, PlayingWithoutAClipOrWhileDisabledWarnsOnce) {
  Log::Capture log;
  source->Play();
  source->PlayOneShot(nullptr);
  source->clip = second.get();
  source->gameObject().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(Log::Level::Warning, "AudioSource on 'Speaker': Play without a clip"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "AudioSource on 'Speaker': PlayOneShot without a clip"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning,
                      "AudioSource on 'Speaker': cannot play while it is disabled or its object inactive"),
            1);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(Sources, SilentClipsPlayNothing) {
  AudioClip silent;  // what a clip with bad data becomes
  source->clip = &silent;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(&silent);
  EXPECT_FALSE(source->isPlaying());
  Frames(2);
}

TEST_F(Sources, PlayOnAwakeStartsWithTheObject) {
  GameObject* object = world.CreateObject("Ambiance");
  object->SetActive(false);
  auto* s = object->AddComponent<AudioSource>();
  s->clip = second.get();
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Sources, EveryVoiceBusyTakesOverTheOldestThatDoesNotLoop) {
  source->clip = second.get();
  source->loop = true;
  source->Play();
  auto shot = Clip(0.5f);
  for (int i = 0; i < Mixer::kMaxVoices + 3; ++i) source->PlayOneShot(shot.get());
  EXPECT_EQ(mixer().activeVoices(), Mixer::kMaxVoices);
  Frames(1);
  EXPECT_NEAR(source->time(), kFrame, 1e-4f);  // the looping music was never taken
}

TEST_F(Sources, ATemplatesSourceCopiesItsSettingsAndPlaysOnItsOwn) {
  Log::Capture log;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/audio");
  AudioSource* original = store.Load<AudioSource>("Templates/SoundElement");
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  AudioSource* a = world.Instantiate(*original);
  AudioSource* b = world.Instantiate(*original);
  EXPECT_EQ(a->clip.Get(), store.Load<AudioClip>("Sounds/Effects/Blip"));
  EXPECT_TRUE(a->loop && a->ignorePause);
  EXPECT_EQ(a->maxDistance, 50.f);
  EXPECT_NEAR(a->rollOff.Evaluate(0.5f), 0.5f, 1e-6f);
  a->Play();
  Frames(3);
  b->Play();
  EXPECT_NEAR(a->time(), 0.05f, 1e-4f);
  EXPECT_EQ(b->time(), 0.f);
  EXPECT_FALSE(original->isPlaying());
}

}  // namespace
}  // namespace fs
