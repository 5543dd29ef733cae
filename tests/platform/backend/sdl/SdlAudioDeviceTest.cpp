// The SDL audio device on SDL's dummy driver (no sound card needed): it opens, takes the mixer, and
// falls back to the dummy driver when the asked-for one cannot open. Timing is not asserted here:
// tests never wait on the clock.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Pcm.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndPlaysTheWorldsSources) {
  Log::Capture log;
  World world;
  auto device = std::make_unique<SdlAudioDevice>("dummy");
  ASSERT_TRUE(device->open());
  EXPECT_STREQ(device->name(), "sdl:dummy");
  EXPECT_GT(device->sampleRate(), 0);
  AudioSystem& audio = world.GetModule<AudioSystem>();
  int rate = device->sampleRate();
  audio.SetDevice(std::move(device));
  EXPECT_EQ(audio.mixer().sampleRate(), rate);

  Pcm pcm;
  pcm.samples.assign(48000, 0.1f);
  AudioClip clip;
  clip.SetPcm(std::move(pcm));
  auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  source->clip = &clip;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  world.Step(1.f / 60.f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
}

TEST(SdlAudioDevice, ADriverThatCannotOpenFallsBackToTheDummyDriver) {
  Log::Capture log;
  SdlAudioDevice device("no-such-driver");
  EXPECT_TRUE(device.open());
  EXPECT_STREQ(device.name(), "sdl:dummy");
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains("sound goes to SDL's dummy driver"));
}

}  // namespace
}  // namespace fs
