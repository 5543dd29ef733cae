// The sound service on a small content folder of its own: named effects and their throttle, 3D
// loops that die with their parent, the category sources and pools, the category volumes, music and
// the settings that silence each feature, and the vibration throttle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/OVBootstrapper.h"
#include "core/OVDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SynthQueue.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "presentation/SoundElement.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundResourcesManager.h"
#include "presentation/SoundVocabulary.h"
#include "presentation/VibrationManager.h"
#include "support/Stepping.h"

namespace fs {
namespace {

// Creates the parent folders first, because an output stream does not make them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be loaded straight
// afterwards.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// Builds the JSON of a clip with a single 440 Hz sine layer. Tone(0.2f) gives a duration of
// 0.200000, the six decimals that std::to_string writes. The clips that the tests loop, Bed and
// HubMusic, are written with wrap on.
std::string Tone(float seconds, bool wrap = false) {
  return std::string("{\"AudioClip\": {\"peak\": 0.5, \"wrap\": ") + (wrap ? "true" : "false") +
         ", \"layers\": [{\"wave\": \"sine\", \"frequency\": 440, \"duration\": " + std::to_string(seconds) + "}]}}";
}

// A content folder with the publisher root, its configuration and a few clips.
std::string Content() {
  // The static is filled by the first call only, so later cases in the same process get the same
  // path and the folder is not wiped under them.
  static const std::string root = [] {
    // One folder per process: CTest runs the cases of this program side by side.
    std::string r = ::testing::TempDir() + "/fiveseals-sound-content-" + std::to_string(::getpid());
    // The system reuses process ids, so a folder left by an earlier process could have the same
    // name. Clearing it keeps stray clips out of the exact catalogue counts.
    std::filesystem::remove_all(r);
    Write(r + "/OVConfig.json", R"({"OVConfig": {"SoundEffect": true, "SoundMusic": true, "Vibration": true}})");
    // The sound element is named by its path here, so this entry and the template written next
    // must stay in step.
    Write(r + "/OVManager.json", R"({"template": {"name": "OVManager", "components": [
      {"OVManager": {"config": "OVConfig"}}, {"OVDataManager": {}},
      {"SoundManager": {"pfSoundElement": "Sounds/SoundElement"}}, {"VibrationManager": {}}]}})");
    // The roll-off curve has keys so that the spatial test can see that a played source has one.
    Write(r + "/Sounds/SoundElement.json", R"({"template": {"name": "SoundElement", "components": [
      {"AudioSource": {"rollOff": [[0, 1], [1, 0]]}}, {"SoundElement": {}}]}})");
    // The lengths matter to the tests: a Shot of 0.2 s is over after a short wait, a Long of 2 s
    // stays busy through several requests, and the 8 s track leaves room to start at 3 s and play
    // on without wrapping.
    Write(r + "/Sounds/Effects/Shot.json", Tone(0.2f));
    Write(r + "/Sounds/Effects/Long.json", Tone(2.f));
    Write(r + "/Sounds/Effects/Bed.json", Tone(1.f, true));
    Write(r + "/Sounds/Musics/HubMusic.json", Tone(8.f, true));
    return r;
  }();
  return root;
}

// The member order is needed. The log comes first so that it also captures what loading and
// bootstrapping print, and the world comes before root, whose initialiser uses it.
struct SoundRun {
  Log::Capture log;
  ResourceStore store{Content()};
  World world;
  GameObject* root = OVBootstrapper::ExecuteOVManager(world);

  // The switches are turned on before the first step, and that step gives the services one frame
  // before a test body asks for sounds.
  SoundRun() {
    config()->SoundEffect = config()->SoundMusic = config()->Vibration = true;
    world.Step(1.f / 60.f);
  }
  // The body runs before the members are destroyed, so the world and its manager can still be
  // reached. Only the configuration flags are restored here; a test that turns a player's setting
  // off has to turn it on again itself.
  ~SoundRun() {
    // The configuration asset is shared by every run on this store: leave it as found.
    config()->SoundEffect = config()->SoundMusic = config()->Vibration = true;
  }
  OVConfig* config() const { return OVManager::instance->config.Get(); }
  SoundManager& sound() const { return *OVManager::instance->soundManager; }
  OVDataManager& settings() const { return *OVDataManager::instance; }
  // The mixer's count tells overlapping sounds from throttled or cut ones, which the state of a
  // single source can't show.
  int voices() { return world.GetModule<AudioSystem>().mixer().activeVoices(); }
  void Play(float seconds) { StepSeconds(world, seconds); }
  // Takes the full key, which is the clip name followed by the caller's key ("Shot" and "a" give
  // "Shota"), or the source's object name for category sources and pool slots.
  AudioSource* Source(const std::string& key) { return sound().GetEffectAudioSource(key); }
};

TEST(SoundManager, LoadsBothFoldersAndRegistersOnThePublisherRoot) {
  SoundRun run;
  SoundResourcesManager* rc = run.sound().catalogue();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->gameObject().name(), "SoundResourcesManager");
  // Shot, Long and Bed are the three effects, and HubMusic is the one track. A clip added to the
  // shared folder changes these counts and the log lines below.
  EXPECT_EQ(rc->effects.size(), 3u);
  EXPECT_EQ(rc->musics.size(), 1u);
  EXPECT_EQ(run.log.Count("[Sounds/Effects] : 3 AudioClip load !"), 1);
  EXPECT_EQ(run.log.Count("[Sounds/Musics] : 1 AudioClip load !"), 1);
  EXPECT_EQ(run.sound().elementCount(), 0u);  // no source before the first request
  EXPECT_EQ(run.sound().GetMusicTime(), 0.f);
}

TEST(SoundManager, NamedEffectsAreThrottledPerKey) {
  SoundRun run;
  SoundManager& s = run.sound();
  s.PlayEffect("Shot", 1.f, "a");
  s.PlayEffect("Shot", 1.f, "a");  // same key, same moment: throttled
  EXPECT_EQ(run.voices(), 1);
  s.PlayEffect("Shot", 1.f, "b");
  EXPECT_EQ(run.voices(), 2);
  EXPECT_EQ(s.elementCount(), 2u);
  // The object is named after the clip alone, while the lookup key also carries the caller's
  // suffix.
  EXPECT_EQ(run.Source("Shota")->gameObject().name(), "AudioSourceEffects-Shot");
  run.Play(0.05f);  // past the 0.03 s interval
  // Only 0.05 s of the 0.2 s shots has passed, so both earlier voices still sound and this one
  // makes three.
  s.PlayEffect("Shot", 1.f, "a");
  EXPECT_EQ(run.voices(), 3);  // one-shots overlap on the element
  // A longer interval of the caller's own.
  s.PlayEffect("Long", 1.f, 1.f, "k", 1.f);
  // Half a second outlasts the shots but not the 2 s Long or its 1 s interval, so the single voice
  // counted next is the first Long. Without the throttle there would be two.
  run.Play(0.5f);
  s.PlayEffect("Long", 1.f, 1.f, "k", 1.f);
  EXPECT_EQ(run.voices(), 1);  // the shots have ended; the second Long was throttled
  // A name the catalogue lacks.
  s.PlayEffect("Nope", 1.f);
  EXPECT_EQ(run.log.Count(Log::Level::Error, "[SOUNDMANAGER] EFFECT NOT FOUND Nope"), 1);
  // A failed lookup must not leave an empty element behind under that name.
  EXPECT_FALSE(s.HasElement("Nope"));
}

TEST(SoundManager, ASpatialLoopFollowsItsParentAndDiesWithIt) {
  SoundRun run;
  SoundManager& s = run.sound();
  GameObject* fireball = run.world.CreateObject("Fireball");
  fireball->transform().SetPosition({10.f, 0.f, 0.f});
  // The clip name and the key "42" form the entry "Bed42", which the pause, resume and stop calls
  // below use.
  s.PlayEffect("Bed", 1.f, 1.f, &fireball->transform(), 150.f, true, "42");
  AudioSource* loop = run.Source("Bed42");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->transform().parent(), &fireball->transform());
  // The element sits exactly on its parent, so it takes the parent's world position.
  EXPECT_EQ(loop->transform().position(), Vector3(10.f, 0.f, 0.f));
  EXPECT_FLOAT_EQ(loop->spatialBlend, 1.f);
  EXPECT_FLOAT_EQ(loop->maxDistance, 150.f);
  EXPECT_FALSE(loop->rollOff.keys.empty());
  EXPECT_TRUE(loop->isPlaying() && loop->loop);
  s.PauseEffect("Bed42");
  EXPECT_FALSE(loop->isPlaying());
  s.UnPauseEffect("Bed42");
  EXPECT_TRUE(loop->isPlaying());
  s.PlayEffect("Shot", 1.f, "x");
  // Pausing tells two cases apart: an entry that is not a loop is logged, while a key that is not
  // in the map is passed over silently.
  s.PauseEffect("Shotx");  // not a loop
  EXPECT_EQ(run.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Shotx"), 1);
  s.PauseEffect("Unknown");  // not in the map: nothing
  EXPECT_FALSE(run.log.Contains("LOOPING Unknown"));

  // The element is a child of the fireball and is destroyed with it. The manager then has to drop
  // its entry, or the key "42" would stay tied to a dead source.
  run.world.Destroy(fireball);
  run.Play(0.3f);  // the shot has ended too
  EXPECT_FALSE(s.HasElement("Bed42"));
  EXPECT_EQ(run.voices(), 0);
  s.StopEffect("Bed42");
  EXPECT_EQ(run.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND Bed42"), 1);
  // The same key plays again on a fresh element.
  GameObject* next = run.world.CreateObject("Fireball");
  s.PlayEffect("Bed", 1.f, 1.f, &next->transform(), 150.f, true, "42");
  AudioSource* again = run.Source("Bed42");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isPlaying());
  EXPECT_EQ(again->transform().parent(), &next->transform());
}

TEST(SoundManager, APoolStartsSilentAndTheFifthSoundTakesSlotOne) {
  SoundRun run;
  SoundManager& s = run.sound();
  // The first request for a category builds all four slots. It finds no slot 1 at first, which is
  // why the "not found" line is expected once here and not again later.
  s.MultiSourceManager("Spell", "Long", 1.f, 1.f, false);
  EXPECT_EQ(run.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND AudioSourceEffects-Spell1"), 1);
  // Four slots, only the first one sounds: one copy of the first sound.
  EXPECT_EQ(run.voices(), 1);
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(run.Source("AudioSourceEffects-Spell" + std::to_string(n))->isPlaying());
  AudioSource* slot1 = run.Source("AudioSourceEffects-Spell1");
  EXPECT_EQ(slot1->gameObject().name(), "AudioSourceEffects-Spell1");
  EXPECT_EQ(&slot1->transform().parent()->gameObject(), &s.gameObject());
  // The requests come 0.1 s apart and a Long lasts 2 s, so every earlier slot is still busy and
  // each request has to take the next one.
  for (int n = 2; n <= 4; ++n) {
    run.Play(0.1f);
    s.MultiSourceManager("Spell", "Long", 1.f, 1.f, false);
  }
  EXPECT_EQ(run.voices(), 4);
  // Slot 2's position is kept to show later that the fifth sound did not restart it.
  float slot2Time = run.Source("AudioSourceEffects-Spell2")->time();
  run.Play(0.1f);
  // The pitch of 1.2 marks the fifth sound. Finding it on slot 1, with the time back near zero,
  // shows that this slot was cut and not merely left playing.
  s.MultiSourceManager("Spell", "Long", 1.f, 1.2f, false);  // all four busy
  EXPECT_EQ(run.voices(), 4);
  EXPECT_LT(slot1->time(), 0.05f);  // slot 1 restarted with the new sound
  EXPECT_FLOAT_EQ(slot1->pitch, 1.2f);
  for (int n = 2; n <= 4; ++n) EXPECT_TRUE(run.Source("AudioSourceEffects-Spell" + std::to_string(n))->isPlaying());
  EXPECT_GT(run.Source("AudioSourceEffects-Spell2")->time(), slot2Time);
  EXPECT_EQ(run.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND AudioSourceEffects-Spell1"), 1);  // first use only
  // A free slot is taken before slot 1 is cut.
  run.Play(2.f);
  // After 2 s the whole pool is idle. The two shots are sent without a step between them, so two
  // voices mean that the second took another slot instead of cutting the first.
  s.MultiSourceManager("Spell", "Shot", 1.f, 1.f, false);
  s.MultiSourceManager("Spell", "Shot", 1.f, 1.f, false);
  EXPECT_EQ(run.voices(), 2);
}

TEST(SoundManager, CategoryVolumesReplaceTheCallersVolume) {
  struct Case {
    const char* category;
    float volume;
  };
  // Spell and Spells get different volumes, so categories are matched by their whole name, and a
  // category without a volume of its own gets 1.
  const Case cases[] = {{"Environment", 0.15f}, {"Ambiance", 0.25f}, {"Footstep", 0.5f}, {"WooshSound", 0.6f},
                        {"Spell", 0.6f},        {"HitSound", 0.6f},  {"UI", 0.7f},       {"Enemies", 0.7f},
                        {"Spells", 1.f},        {"Anything", 1.f}};
  SoundRun run;
  SoundManager& s = run.sound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_FLOAT_EQ(SoundManager::AdjustSound(c.category), c.volume);
    // The caller's 0.01 is far from every value in the table, so a volume passed through by
    // mistake would show at once, both on the single source and on the first slot of the pool.
    s.PlayOneAudioSource(c.category, "Shot", 0.01f, 1.f, false);
    EXPECT_FLOAT_EQ(run.Source(std::string("AudioSourceEffects-") + c.category)->volume, c.volume);
    s.MultiSourceManager(c.category, "Shot", 0.01f, 1.f, false);
    EXPECT_FLOAT_EQ(run.Source(std::string("AudioSourceEffects-") + c.category + "1")->volume, c.volume);
  }
}

TEST(SoundManager, ASingleSourceCutsItsSoundAndAMissingClipLeavesItSilent) {
  SoundRun run;
  SoundManager& s = run.sound();
  s.PlayOneAudioSource("Ambiance", "Bed", 1.f, 1.f, true);
  AudioSource* bed = run.Source("AudioSourceEffects-Ambiance");
  // The ambience source is also held in a field of its own, and both ways must lead to the same
  // object.
  EXPECT_EQ(s._audioSourceAmbiance.Get(), bed);
  EXPECT_TRUE(bed->loop && bed->isPlaying());
  s.PlayOneAudioSource("UI", "Long", 1.f, 1.f, false);
  // Half a second into the 2 s clip the source is still busy, so a time near zero afterwards can
  // only come from a restart. The two voices are the bed and one UI sound, not two.
  run.Play(0.5f);
  AudioSource* ui = run.Source("AudioSourceEffects-UI");
  s.PlayOneAudioSource("UI", "Long", 1.f, 1.f, false);
  EXPECT_LT(ui->time(), 0.05f);  // started again from the beginning
  EXPECT_EQ(run.voices(), 2);
  // A clip that can't be found still cuts what the source was playing. The error appears twice,
  // once for the single source and once for the pool.
  s.PlayOneAudioSource("UI", "Missing", 1.f, 1.f, false);
  s.MultiSourceManager("Enemies", "Missing", 1.f, 1.f, false);
  run.Play(0.1f);
  EXPECT_FALSE(ui->isPlaying());
  EXPECT_EQ(run.log.Count(Log::Level::Error, "[SOUNDMANAGER] EFFECT NOT FOUND Missing"), 2);
  EXPECT_EQ(run.voices(), 1);  // the bed goes on
}

TEST(SoundManager, TheEffectsSettingBlocksNewSoundsOnly) {
  for (bool byConfig : {true, false}) {
    SCOPED_TRACE(byConfig ? "configuration flag" : "player's setting");
    SoundRun run;
    SoundManager& s = run.sound();
    // This loop starts while effects are allowed, so it shows that the switch does not stop what
    // already sounds.
    s.PlayEffect("Bed", 1.f, 1.f, true, "loop");
    if (byConfig)
      run.config()->SoundEffect = false;
    else
      run.settings().SetSoundEffect(false);
    // One request goes through each of the three ways to play an effect. The element count below
    // stays at 1, so a blocked request does not create a source either.
    s.PlayEffect("Shot", 1.f);
    s.PlayOneAudioSource("UI", "Shot");
    s.MultiSourceManager("Spell", "Shot");
    run.Play(0.1f);
    EXPECT_EQ(run.voices(), 1);  // the loop that was playing goes on
    EXPECT_EQ(s.elementCount(), 1u);
    // The destructor restores only the configuration, so the player's setting is put back here.
    run.settings().SetSoundEffect(true);
  }
}

TEST(SoundManager, MusicPlaysFromAPositionAndFollowsBothSwitches) {
  SoundRun run;
  SoundManager& s = run.sound();
  run.config()->SoundMusic = false;
  s.PlayMusic("HubMusic", 0.5f, 0.f);
  EXPECT_FALSE(s._audioSourceMusics);  // nothing made, nothing played
  run.config()->SoundMusic = true;
  // Starting at 3 s and playing for 1 s should read 4 s, which is inside the 8 s track.
  s.PlayMusic("HubMusic", 0.5f, 3.f);
  AudioSource* music = s._audioSourceMusics.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject().name(), "AudioSourceMusics");
  EXPECT_TRUE(music->loop && music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  run.Play(1.f);
  EXPECT_NEAR(s.GetMusicTime(), 4.f, 0.05f);
  // The configuration flag off: resuming does nothing even with the player's setting on.
  s.PauseMusic();
  run.config()->SoundMusic = false;
  s.UnPauseMusic();
  EXPECT_FALSE(music->isPlaying());
  run.config()->SoundMusic = true;
  s.UnPauseMusic();
  EXPECT_TRUE(music->isPlaying());
  // The player's setting: CheckStartStopMusic pauses and resumes.
  run.settings().SetSoundMusic(false);
  s.CheckStartStopMusic();
  EXPECT_FALSE(music->isPlaying());
  // A request made while the setting is off must not restart the paused source.
  s.PlayMusic("HubMusic", 0.5f, 0.f);  // blocked too
  EXPECT_FALSE(music->isPlaying());
  run.settings().SetSoundMusic(true);
  s.CheckStartStopMusic();
  EXPECT_TRUE(music->isPlaying());
  s.PlayMusic("NoSuchMusic", 0.5f, 0.f);
  EXPECT_EQ(run.log.Count(Log::Level::Error, "[SOUNDMANAGER] MUSIC NOT FOUND NoSuchMusic"), 1);
  // Stopping also drops the clip, whereas pausing keeps it so that the track can go on.
  s.StopMusic();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(music->clip);
}

// Nothing is synthesised for the headless device, yet music plays its length; once a sound card
// arrives, every clip of the catalogue is rendered in the background.
TEST(SoundManager, SoundsAreSynthesisedAheadOnlyForASoundCard) {
  // The queue is shared by the whole process, so the test compares with a starting count and does
  // not expect zero.
  const uint64_t renders = SynthQueue::Instance().renderCount();
  SoundRun run;
  run.sound().PlayMusic("HubMusic", 0.5f, 0.f);
  run.sound().PlayOneAudioSource("Ambiance", "Bed", 1.f, 1.f, true);
  run.sound().PrepareZone("Hub");
  run.Play(1.f);
  EXPECT_NEAR(run.sound().GetMusicTime(), 1.f, 0.02f);
  SoundResourcesManager& rc = *run.sound().catalogue();
  // Adds up the clips already rendered in both maps. With three effects and one track the full
  // count is 4.
  auto readyClips = [&] {
    int n = 0;
    for (const auto* clips : {&rc.effects, &rc.musics})
      for (const auto& [name, clip] : *clips) n += clip->ready();
    return n;
  };
  EXPECT_EQ(SynthQueue::Instance().renderCount(), renders);
  auto card = std::make_unique<NullAudioDevice>();
  // The null device poses as a sound card once it is marked audible, so no hardware is needed.
  card->SetAudible(true);
  run.world.GetModule<AudioSystem>().SetDevice(std::move(card));
  // Rendering runs in the background, so counting before the queue is idle would be a race.
  SynthQueue::Instance().WaitIdle();
  EXPECT_EQ(readyClips(), 4);
  run.Play(0.5f);
  EXPECT_TRUE(run.Source("AudioSourceEffects-Ambiance")->isPlaying());
}

TEST(VibrationManager, ALightImpactIsThrottledPerKeyAndFollowsBothSwitches) {
  SoundRun run;
  VibrationManager& v = *VibrationManager::instance;
  auto taps = [&run] { return run.log.Count("haptics: light impact"); };
  v.LightImpact(0.1f, "");
  v.LightImpact(0.1f, "");
  EXPECT_EQ(taps(), 1);
  v.LightImpact(0.1f, "other");
  EXPECT_EQ(taps(), 2);
  // 0.15 s is longer than the 0.1 s interval passed with the call, so the same key may tap again.
  run.Play(0.15f);
  v.LightImpact(0.1f, "");
  EXPECT_EQ(taps(), 3);
  // This wait matters as much as the first: without it the throttle alone could explain the
  // silence that follows, and the switches would go untested.
  run.Play(0.15f);
  run.config()->Vibration = false;
  v.LightImpact(0.1f, "");
  run.config()->Vibration = true;
  run.settings().SetVibration(false);
  v.LightImpact(0.1f, "");
  run.settings().SetVibration(true);
  EXPECT_EQ(taps(), 3);
}

}  // namespace
}  // namespace fs

namespace fs {
namespace {

TEST(SoundVocabulary, TheContentCheckerNamesEveryMissingClip) {
  Log::Capture log;
  // No world is started, since the checker needs only the store. The small folder has four clips,
  // so most of the vocabulary is reported. IceLands appears nowhere in the folder, so that zone
  // must come from the vocabulary's own list.
  ResourceStore store(Content());
  // This is a reference, so the store has to outlive the lambda that searches the list.
  const Problems& problems = store.CheckAll();
  auto reported = [&problems](const std::string& file) {
    return std::any_of(problems.all().begin(), problems.all().end(), [&](const Problem& p) { return p.file == file; });
  };
  EXPECT_TRUE(reported("Sounds/Effects/Fist1.json"));
  EXPECT_TRUE(reported("Sounds/Effects/AmbianceIceLands.json"));
  EXPECT_TRUE(reported("Sounds/Musics/BossMusic.json"));
  EXPECT_FALSE(reported("Sounds/Musics/HubMusic.json"));  // this one is there
}

}  // namespace
}  // namespace fs
