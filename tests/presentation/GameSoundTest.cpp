// The sound service in the real game: the zone track and ambience on map loads, a minute of play
// that asks for no missing sound, and the content checker's sound vocabulary.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Game.h"
#include "core/Map.h"
#include "core/OVBootstrapper.h"
#include "core/OVDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Pcm.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "presentation/SettingManager.h"
#include "presentation/SettingToggle.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundVocabulary.h"
#include "support/Stepping.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";

struct GameRun {
  ResourceStore store{kContent};
  World world;
  explicit GameRun(bool vibrationFeature = true) {
    OVBootstrapper::ExecuteOVManager(world);
    OVManager::instance->config->Vibration = vibrationFeature;
    store.LoadScene(world, "Scenes/Main");
  }
  Game* game() const { return OVBehaviour::game(); }
  SoundManager& sound() const { return *OVManager::instance->soundManager; }
  void Play(float seconds) { StepSeconds(world, seconds); }
  AudioSource* music() const { return sound()._audioSourceMusics.Get(); }
  // The HUD turns the publisher's music flag off when it first shows, so the zone music never
  // starts in play; the publisher may turn it on again. Then the next map load starts the track.
  void AllowMusic() {
    EXPECT_FALSE(OVManager::instance->config->SoundMusic);
    EXPECT_FALSE(sound().CanMusic());
    OVManager::instance->config->SoundMusic = true;
    game()->LoadMap(game()->currentZone, 0, 0);
    Play(0.5f);
  }
};

TEST(GameSound, TheZoneTrackGoesOnInsideAZoneAndStartsOverInANewOne) {
  GameRun run;
  run.Play(1.f);
  run.AllowMusic();
  ASSERT_TRUE(run.sound().CanMusic());
  AudioSource* music = run.music();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip->name(), "ImperialRoadMusic");
  AudioSource* bed = run.sound()._audioSourceAmbiance.Get();
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->clip->name(), "AmbianceImperialRoad");
  EXPECT_TRUE(bed->loop && bed->isPlaying());
  EXPECT_FLOAT_EQ(bed->volume, 0.25f);

  run.Play(2.f);
  float before = run.sound().GetMusicTime();
  EXPECT_GT(before, 2.f);
  run.game()->LoadMap("ImperialRoad", 1, 0);
  run.Play(0.5f);
  EXPECT_GE(run.game()->map->timerMusicBackground, before);  // resumed where it was
  EXPECT_GT(run.sound().GetMusicTime(), before);
  EXPECT_EQ(music->clip->name(), "ImperialRoadMusic");

  run.game()->LoadMap("Hub", 0, 0);
  run.Play(0.5f);
  EXPECT_FLOAT_EQ(run.game()->map->timerMusicBackground, 0.f);  // a new zone starts its track over
  EXPECT_EQ(music->clip->name(), "HubMusic");
  EXPECT_LT(run.sound().GetMusicTime(), 0.5f);
  EXPECT_EQ(bed->clip->name(), "AmbianceHub");
}

TEST(GameSound, AMinuteOfPlayAsksForNoMissingSound) {
  Log::Capture log;
  GameRun run;
  run.Play(20.f);
  run.game()->LoadMap("Hub", 0, 1);
  run.Play(20.f);
  run.game()->LoadMap("ImperialRoad", 2, 0);
  run.Play(19.f);
  run.game()->Lose();
  run.Play(1.f);
  int missing = 0;
  for (const Log::Line& l : log.lines()) {
    bool notFound =
        l.text.find("EFFECT NOT FOUND") != std::string::npos || l.text.find("MUSIC NOT FOUND") != std::string::npos;
    // A category source's first use is logged by name too; that is no missing sound.
    if (notFound && l.text.find(SoundManager::kSourcePrefix) == std::string::npos) {
      ADD_FAILURE() << l.text;
      ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(log.Contains("[SOUNDMANAGER] EFFECT NOT FOUND AudioSourceEffects-UI"));  // "Lose" was played
}

TEST(GameSound, TheSettingsPanelTogglesEachSettingAndHidesAFeatureThatIsOff) {
  Log::Capture log;
  GameRun run;
  run.Play(1.f);
  SettingManager* panel = OVManager::instance->settingManager.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->shown());
  OVManager::instance->ShowSettings();
  EXPECT_TRUE(panel->shown());
  EXPECT_FALSE(panel->bLanguage->gameObject().activeSelf());  // one language only
  EXPECT_TRUE(panel->buttonsRow->activeSelf());
  EXPECT_EQ(panel->tVersion->text.rfind('v', 0), 0u);
  EXPECT_NE(panel->tVersion->text.find("  sdk"), std::string::npos);
  OVDataManager& settings = *OVDataManager::instance;

  panel->bSound->Click();
  EXPECT_FALSE(settings.GetSoundEffect());
  SettingToggle* soundToggle = panel->bSound->gameObject().GetComponent<SettingToggle>();
  ASSERT_NE(soundToggle, nullptr);
  EXPECT_FALSE(soundToggle->shownOn());
  panel->bSound->Click();
  EXPECT_TRUE(settings.GetSoundEffect());
  EXPECT_TRUE(soundToggle->shownOn());

  panel->Hide();  // the open panel pauses the game: the reload with music waits for it
  run.AllowMusic();
  OVManager::instance->ShowSettings();
  AudioSource* music = run.music();
  ASSERT_TRUE(music && music->isPlaying());
  panel->bMusic->Click();
  EXPECT_FALSE(settings.GetSoundMusic());
  EXPECT_FALSE(music->isPlaying());
  panel->bMusic->Click();
  EXPECT_TRUE(music->isPlaying());

  int taps = log.Count("haptics: light impact");
  panel->bVibration->Click();  // off: no tap
  EXPECT_FALSE(settings.GetVibration());
  EXPECT_EQ(log.Count("haptics: light impact"), taps);
  panel->bVibration->Click();  // on again: one tap
  EXPECT_EQ(log.Count("haptics: light impact"), taps + 1);

  panel->bClose->Click();
  EXPECT_FALSE(panel->shown());
  run.world.Quit();

  GameRun noVibration(false);
  noVibration.Play(0.5f);
  SettingManager* second = OVManager::instance->settingManager.Get();
  EXPECT_FALSE(second->bVibration->gameObject().activeSelf());
  EXPECT_TRUE(second->bSound->gameObject().activeSelf());
  OVManager::instance->config->Vibration = true;
}

TEST(GameSound, TheContentHasEveryClipOfTheVocabulary) {
  ResourceStore store(kContent);
  std::vector<std::string> zones = SoundVocabulary::ZonesOf(store);
  // The campaign's zones and the test arena.
  std::vector<std::string> expected = SoundVocabulary::BaseZones();
  expected.push_back("Arena");
  EXPECT_EQ(zones, expected);
  std::vector<std::string> effects = SoundVocabulary::Effects(zones, {});
  EXPECT_EQ(effects.size(), 98u + 8u + 7u);  // fixed names, the fist's set, one ambience per zone
  for (const std::string& n : effects) {
    AudioClip* c = store.Load<AudioClip>("Sounds/Effects/" + n);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_FALSE(c->silent()) << n;
    EXPECT_LE(c->pcm()->Peak(), 0.9f) << n;  // normalised below clipping
  }
  for (const std::string& n : SoundVocabulary::Musics(zones)) {
    AudioClip* c = store.Load<AudioClip>("Sounds/Musics/" + n);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_GE(c->length(), 6.f) << n;
    EXPECT_LE(c->length(), 16.f) << n;
  }
  // Weapons add their sets; the spike has none.
  std::vector<std::string> armed = SoundVocabulary::Effects(zones, {"Sword", "Spike"});
  EXPECT_NE(std::find(armed.begin(), armed.end(), "SwordWoosh3"), armed.end());
  EXPECT_EQ(std::find(armed.begin(), armed.end(), "Spike1"), armed.end());
  EXPECT_EQ(armed.size(), effects.size() + 8u);
  EXPECT_TRUE(store.CheckAll().empty());
}

}  // namespace
}  // namespace fs
