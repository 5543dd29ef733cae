#pragma once
// SoundManager: plays every sound of the game. It lives on the publisher root (registered there as
// `soundManager`) and offers:
// - named effects (PlayEffect): one element per clip name + key, throttled by `delta`; with a 3D
//   parent the element moves under it, follows it and dies with it;
// - category sources: one source per single category (PlayOneAudioSource), a pool of four per
//   pooled category (MultiSourceManager); the category's volume replaces the caller's;
// - one music source and the ambiance loop.
// Sources are made on first use and reused. Nothing here reports an error to the caller: problems
// are log lines prefixed "[SOUNDMANAGER] ".
#include <string>
#include <unordered_map>

#include "core/GameSound.h"
#include "core/OVBehaviour.h"
#include "platform/resources/RegistryTypes.h"
#include "platform/runtime/Event.h"

namespace fs {

class AudioClip;
class AudioSource;
class SoundElement;
class SoundResourcesManager;

class SoundManager : public OVBehaviour, public GameSound {
 public:
  // How one named effect plays; fields not given by the caller keep these defaults.
  struct SoundEffectSetup {
    float delta = 0.03f;  // seconds before the same effect key may sound again
    std::string key;      // tells apart several instances of one effect
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    Transform* spacialParent = nullptr;  // set: the sound is 3D and follows it
    float spacialMaxDistance = 10.f;     // where a 3D sound has faded out
  };

  static constexpr const char* kSourcePrefix = "AudioSourceEffects-";
  static constexpr const char* kMusicObject = "AudioSourceMusics";
  static constexpr int kPoolSize = 4;
  static_assert(kPoolSize < 10, "a slot's number is one digit of its name");

  // ---- designer fields
  TemplateRef<GameObject> pfSoundElement;  // a SoundElement with its audio source and 3D roll-off curve

  // ---- state
  Ref<AudioSource> _audioSourceMusics;
  Ref<AudioSource> _audioSourceAmbiance;

  // ---- life cycle
  // Every request, played or not (flags off, throttled, missing clip): kind "sound", "effect" or
  // "music", the category (empty for effects and music), the clip name. Event logs of test runs listen here.
  Event<const std::string&, const std::string&, const std::string&> onRequest;

  void Awake() override;  // registers as the publisher root's soundManager, creates the catalogue

  // ---- synthesis ahead of need (only while the audio device plays samples: never headless)
  // A map of `zone` starts loading: its music and ambience are rendered before any other clip.
  // Every other clip of the catalogue is rendered in the background from the start.
  void PrepareZone(const std::string& zone) override;

  // ---- named effects
  void PlayEffect(const std::string& song, float volume, const std::string& key = "", float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key = "", float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key = "",
                  float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, Transform* spacialParent,
                  float spacialMaxDistance, bool loop, const std::string& key = "", float delta = 0.03f);
  void PauseEffect(const std::string& key);    // a looping element only
  void UnPauseEffect(const std::string& key);  // a looping element only
  void StopEffect(const std::string& key);
  // The source stored under `key` (a named effect's clip name + key, or a category source's name).
  AudioSource* GetEffectAudioSource(const std::string& key);

  // ---- categories
  void PlayOneAudioSource(const std::string& category, const std::string& song, float volume = 1.f, float pitch = 1.f,
                          bool loop = false) override;
  void MultiSourceManager(const std::string& category, const std::string& song, float volume = 1.f, float pitch = 1.f,
                          bool loop = false);
  static float AdjustSound(const std::string& category);

  // ---- clips (null when absent)
  AudioClip* GetEffectAudioClip(const std::string& song) const;
  AudioClip* GetMusicAudioClip(const std::string& song) const;

  // ---- music
  bool CanMusic() const;                // configuration flag and the player's setting both on
  float GetMusicTime() const override;  // seconds into the music; 0 without a music source
  void PlayMusic(const std::string& song, float volume, float timerSong) override;
  void PauseMusic();
  void UnPauseMusic();
  void StopMusic();
  void CheckStartStopMusic();  // follows the player's music setting

  // ---- inspection (tests, state dump)
  SoundResourcesManager* catalogue() const;
  size_t elementCount() const { return _effects.size(); }
  bool HasElement(const std::string& key) const { return _effects.count(key) != 0; }

 private:
  bool CanEffects() const;
  void PlayEffectSetup(const std::string& song, const SoundEffectSetup& setup);
  void PruneEffects();
  SoundElement* NewNamedElement(const std::string& song, const std::string& key);
  AudioSource* NewCategorySource(const std::string& key, const std::string& category);
  // Starts `song` from its beginning on a category source; a missing clip leaves it silent.
  void PlayOn(AudioSource& source, const std::string& song, float volume, float pitch, bool loop);
  void Forget(const std::string& key, Handle element);
  void PrepareCatalogue();  // the zone's clips first, then every clip

  std::string _zone;  // the zone last prepared (again when a sound card arrives)

  std::unordered_map<std::string, Ref<SoundElement>> _effects;
  std::string _poolKey;  // MultiSourceManager's slot names, built in place
  Ref<SoundResourcesManager> _rc;
};

}  // namespace fs
