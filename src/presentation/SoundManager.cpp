/*
 * Plays effects and music by clip name through child audio sources made on demand. The PlayEffect
 * overloads fill a SoundEffectSetup for PlayEffectSetup, which keeps one source per song and key;
 * PlayOneAudioSource and MultiSourceManager keep sources per category. Both routes store their
 * elements in `_effects` and stop at CanEffects, while music has one source of its own outside the
 * map. Requests are announced through `onRequest` before any check, so listeners also hear of
 * muted ones. Awake has to run first, because it creates the catalogue that clips are looked up
 * in.
 */
#include "presentation/SoundManager.h"

#include "core/OVDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "presentation/SoundElement.h"
#include "presentation/SoundResourcesManager.h"

namespace fs {

FS_COMPONENT(SoundManager) { type.Base<OVBehaviour>().Field("pfSoundElement", &SoundManager::pfSoundElement); }

namespace {

const std::string kLog = "[SOUNDMANAGER] ";

// Used when no element template is set: near sounds stay full, then fall off quickly.
Curve DefaultRollOff() {
  Curve c;
  c.keys = {{0.f, 1.f, 0.f, -2.f}, {0.25f, 0.45f, -1.2f, -1.2f}, {1.f, 0.f, -0.2f, 0.f}};
  return c;
}

}  // namespace

// ---- life cycle

void SoundManager::Awake() {
  OVBehaviour::Awake();
  OVManager* ov = ovManager();
  // Falls back to a publisher root on this same object when the usual lookup finds none.
  if (!ov) ov = gameObject().GetComponent<OVManager>();
  if (ov)
    ov->soundManager = this;
  else
    Log::Warning(kLog + "no publisher root: the sound service is not registered");
  // Created with an empty name, so the object is named after its type.
  GameObject* child = world().CreateObject("SoundResourcesManager", &transform());
  // Has to exist before PrepareCatalogue runs below, which walks its clips.
  _rc = child->AddComponent<SoundResourcesManager>();
  AudioSystem& audio = world().GetModule<AudioSystem>();
  // A device change repeats the whole preparation, including the last zone; the direct call below
  // covers the device in use now.
  audio.onDeviceChanged.AddListener(this, [this] { PrepareCatalogue(); });
  PrepareCatalogue();
}

void SoundManager::PrepareZone(const std::string& zone) {
  // Stored before the early return, so that a later device change can prepare this zone even if
  // nothing is prepared now.
  _zone = zone;
  if (!world().GetModule<AudioSystem>().PreparesAhead() || zone.empty()) return;
  // Urgent requests go first, the last one first: the ambience, then the music.
  if (AudioClip* music = GetMusicAudioClip(zone + "Music")) music->Prepare(true);
  // The two names are built in opposite order: zone "Forest" looks up the music "ForestMusic" and
  // the effect "AmbianceForest".
  if (AudioClip* ambiance = GetEffectAudioClip("Ambiance" + zone)) ambiance->Prepare(true);
}

void SoundManager::PrepareCatalogue() {
  if (!world().GetModule<AudioSystem>().PreparesAhead()) return;
  if (SoundResourcesManager* rc = _rc.Get()) {
    for (const auto& [name, clip] : rc->musics)
      if (clip) clip->Prepare();
    for (const auto& [name, clip] : rc->effects)
      if (clip) clip->Prepare();
  }
  // Last on purpose: the zone's clips are requested as urgent and so pass the catalogue requests
  // made above.
  PrepareZone(_zone);
}

SoundResourcesManager* SoundManager::catalogue() const { return _rc.Get(); }

// The publisher flag wins over the player's setting. If either manager is absent its test passes,
// so with neither of them effects are on.
bool SoundManager::CanEffects() const {
  OVManager* ov = ovManager();
  if (ov && !ov->SoundEffectEnabled()) return false;
  OVDataManager* data = OVDataManager::instance.Get();
  return !data || data->GetSoundEffect();
}

bool SoundManager::CanMusic() const {
  OVManager* ov = ovManager();
  if (ov && !ov->SoundMusicEnabled()) return false;
  OVDataManager* data = OVDataManager::instance.Get();
  return !data || data->GetSoundMusic();
}

// ---- named effects

void SoundManager::PlayEffect(const std::string& song, float volume, const std::string& key, float delta) {
  // What an overload does not take (here pitch, loop and the spatial fields) keeps the default of
  // SoundEffectSetup.
  SoundEffectSetup s;
  s.volume = volume;
  s.key = key;
  s.delta = delta;
  PlayEffectSetup(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, const std::string& key, float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.pitch = pitch;
  s.key = key;
  s.delta = delta;
  PlayEffectSetup(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key,
                              float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.pitch = pitch;
  s.loop = loop;
  s.key = key;
  s.delta = delta;
  PlayEffectSetup(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, Transform* spacialParent,
                              float spacialMaxDistance, bool loop, const std::string& key, float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.pitch = pitch;
  s.spacialParent = spacialParent;
  s.spacialMaxDistance = spacialMaxDistance;
  s.loop = loop;
  s.key = key;
  s.delta = delta;
  PlayEffectSetup(song, s);
}

// Drops entries whose element or audio source is gone. PlayEffectSetup depends on this: it uses
// the element it finds, and that element's source, without a null test.
void SoundManager::PruneEffects() {
  for (auto it = _effects.begin(); it != _effects.end();) {
    SoundElement* e = it->second.Get();
    if (!e || !e->audioSource)
      it = _effects.erase(it);
    else
      ++it;
  }
}

void SoundManager::PlayEffectSetup(const std::string& song, const SoundEffectSetup& setup) {
  onRequest.Invoke("effect", "", song);
  PruneEffects();
  if (!CanEffects()) return;
  AudioClip* clip = GetEffectAudioClip(song);
  if (!clip) {
    Log::Error(kLog + "EFFECT NOT FOUND " + song);
    return;
  }
  // Song "PunchHit" with key "2" gives "PunchHit2", which has a source and a throttle apart from
  // plain "PunchHit". PauseEffect, UnPauseEffect and StopEffect expect this joined key.
  const std::string key = song + setup.key;
  // Game time, so the throttle does not run down while the time scale is 0.
  const float now = static_cast<float>(world().clock().time);
  SoundElement* element = nullptr;
  if (auto it = _effects.find(key); it != _effects.end()) {
    element = it->second.Get();
    if (now < element->time) return;  // throttled
  } else {
    element = NewNamedElement(song, key);
    if (!element) return;
  }
  AudioSource* source = element->audioSource.Get();
  // At 10 s with a delta of 0.2, requests for this key are dropped until 10.2 s. A dropped request
  // returns before this line, so it does not lengthen the wait.
  element->time = now + setup.delta;
  source->volume = setup.volume;
  source->pitch = setup.pitch;
  if (setup.spacialParent) {
    // The source's object now hangs under the parent, so it moves with it and is destroyed with
    // it; a later request for the key then makes a new element.
    source->transform().SetParent(setup.spacialParent, false);
    source->transform().SetLocalPosition(Vector3{0.f});
    source->maxDistance = setup.spacialMaxDistance;
    source->spatialBlend = 1.f;
    // The element template carries the custom curve; a bare element gets the default one.
    if (source->rollOff.keys.empty()) source->rollOff = DefaultRollOff();
  }
  if (!setup.loop) {
    source->PlayOneShot(clip);
  } else {
    source->clip = clip;
    // PauseEffect and UnPauseEffect accept only a source with this flag set.
    source->loop = true;
    source->Play();
  }
}

// Copies the template, or builds a bare object when there is none, and adds whichever of the two
// components is missing. The caller can therefore use the source without testing it.
SoundElement* SoundManager::NewNamedElement(const std::string& song, const std::string& key) {
  GameObject* object = nullptr;
  if (GameObject* original = pfSoundElement.Get()) object = world().Instantiate(*original, &transform());
  if (!object) object = world().CreateObject("", &transform());
  object->SetName(kSourcePrefix + song);
  // A template kept inactive would give an inactive copy, so the copy is switched on.
  if (!object->activeSelf()) object->SetActive(true);
  SoundElement* element = object->GetComponent<SoundElement>();
  if (!element) element = object->AddComponent<SoundElement>();
  if (!element->audioSource) {
    AudioSource* source = object->GetComponent<AudioSource>();
    element->audioSource = source ? source : object->AddComponent<AudioSource>();
  }
  Handle handle = element->handle();
  // The action runs when the element's object is destroyed, by which time the service may be gone
  // too; hence the Ref instead of `this`. Key and handle are captured by value, so they outlast
  // this call.
  element->onDestroyAction = [self = Ref<SoundManager>(this), key, handle] {
    if (SoundManager* s = self.Get()) s->Forget(key, handle);
  };
  _effects[key] = element;
  return element;
}

void SoundManager::Forget(const std::string& key, Handle element) {
  auto it = _effects.find(key);
  // The handle is compared because the key may belong to a newer element by now, and that entry
  // has to stay.
  if (it != _effects.end() && it->second.handle() == element) _effects.erase(it);
}

void SoundManager::PauseEffect(const std::string& key) {
  auto it = _effects.find(key);
  if (it == _effects.end()) return;
  // An unknown key has already returned silently; only an entry without a looping source is
  // logged.
  SoundElement* e = it->second.Get();
  AudioSource* s = e ? e->audioSource.Get() : nullptr;
  if (s && s->loop)
    s->Pause();
  else
    Log::Error(kLog + "EFFECT NOT FOUND OR NOT LOOPING " + key);
}

void SoundManager::UnPauseEffect(const std::string& key) {
  auto it = _effects.find(key);
  if (it == _effects.end()) return;
  SoundElement* e = it->second.Get();
  AudioSource* s = e ? e->audioSource.Get() : nullptr;
  if (s && s->loop)
    s->UnPause();
  else
    Log::Error(kLog + "EFFECT NOT FOUND OR NOT LOOPING " + key);
}

void SoundManager::StopEffect(const std::string& key) {
  // An unknown key does nothing except the error line that GetEffectAudioSource writes.
  if (AudioSource* s = GetEffectAudioSource(key)) s->Stop();
}

// A miss is logged and gives null. PlayOneAudioSource takes that null as the sign to create the
// source, so the first use of a category logs a line as well.
AudioSource* SoundManager::GetEffectAudioSource(const std::string& key) {
  auto it = _effects.find(key);
  SoundElement* e = it == _effects.end() ? nullptr : it->second.Get();
  AudioSource* s = e ? e->audioSource.Get() : nullptr;
  if (!s) Log::Error(kLog + "EFFECT NOT FOUND " + key);
  return s;
}

// ---- categories

float SoundManager::AdjustSound(const std::string& category) {
  static const std::unordered_map<std::string, float> kVolumes = {
      {"Environment", 0.15f}, {"Ambiance", 0.25f}, {"Footstep", 0.5f}, {"WooshSound", 0.6f},
      {"Spell", 0.6f},        {"HitSound", 0.6f},  {"UI", 0.7f},       {"Enemies", 0.7f}};
  auto it = kVolumes.find(category);
  // A category without an entry plays at full volume.
  return it == kVolumes.end() ? 1.f : it->second;
}

AudioSource* SoundManager::NewCategorySource(const std::string& key, const std::string& category) {
  GameObject* object = world().CreateObject(key, &transform());
  AudioSource* source = object->AddComponent<AudioSource>();
  // Interface sounds answer taps on menus that pause the game.
  source->ignorePause = category == "UI";
  SoundElement* element = object->AddComponent<SoundElement>();
  element->audioSource = source;
  // No `onDestroyAction` is set for category elements, so the entry of a destroyed one stays until
  // PruneEffects removes it or this assignment replaces it.
  _effects[key] = element;
  return source;
}

void SoundManager::PlayOn(AudioSource& source, const std::string& song, float volume, float pitch, bool loop) {
  source.volume = volume;
  source.pitch = pitch;
  source.loop = loop;
  AudioClip* clip = GetEffectAudioClip(song);
  // Assigned even when null, and the source is then stopped, so a missing effect also ends the
  // sound that was playing on it.
  source.clip = clip;
  if (!clip) {
    source.Stop();
    Log::Error(kLog + "EFFECT NOT FOUND " + song);
    return;
  }
  source.Play();
}

void SoundManager::PlayOneAudioSource(const std::string& category, const std::string& song, float, float pitch,
                                      bool loop) {
  onRequest.Invoke("sound", category, song);
  if (!CanEffects()) return;
  const float volume = AdjustSound(category);
  const std::string key = kSourcePrefix + category;
  AudioSource* source = GetEffectAudioSource(key);
  if (!source) {
    source = NewCategorySource(key, category);
    if (category == "Ambiance") _audioSourceAmbiance = source;
  }
  PlayOn(*source, song, volume, pitch, loop);
}

// Like PlayOneAudioSource, but with kPoolSize sources per category, so that sounds of one category
// can overlap. The volume argument is ignored here too.
void SoundManager::MultiSourceManager(const std::string& category, const std::string& song, float, float pitch,
                                      bool loop) {
  onRequest.Invoke("sound", category, song);
  if (!CanEffects()) return;
  const float volume = AdjustSound(category);
  // The slots' names are built in a kept buffer (footsteps come here a few times a second).
  std::string& key = _poolKey;
  key.assign(kSourcePrefix).append(category).push_back('1');
  GetEffectAudioSource(key);  // logs the pool's first use
  // A missing pool is made silent: only the chosen slot plays (one copy of the first sound).
  AudioSource* slots[kPoolSize] = {};
  for (int n = 1; n <= kPoolSize; ++n) {
    // Only the last character changes from slot to slot: category "Footstep" gives keys ending in
    // "Footstep1", "Footstep2" and so on. One digit is all there is room for, so kPoolSize must
    // not go above 9.
    key.back() = static_cast<char>('0' + n);
    auto it = _effects.find(key);
    SoundElement* e = it == _effects.end() ? nullptr : it->second.Get();
    slots[n - 1] = e ? e->audioSource.Get() : nullptr;
    if (!slots[n - 1]) slots[n - 1] = NewCategorySource(key, category);
  }
  int j = 1;
  // Takes the first idle slot: with slot 1 busy and slot 2 idle, j ends at 2. When all are busy,
  // slot 1 is paused and chosen, and the loop ends only because a paused source no longer reports
  // that it is playing.
  while (slots[j - 1]->isPlaying()) {
    ++j;
    if (j == kPoolSize + 1) {
      slots[0]->Pause();
      j = 1;
    }
  }
  PlayOn(*slots[j - 1], song, volume, pitch, loop);
}

// ---- clips

AudioClip* SoundManager::GetEffectAudioClip(const std::string& song) const {
  SoundResourcesManager* rc = _rc.Get();
  return rc ? rc->Effect(song) : nullptr;
}

AudioClip* SoundManager::GetMusicAudioClip(const std::string& song) const {
  SoundResourcesManager* rc = _rc.Get();
  return rc ? rc->Music(song) : nullptr;
}

// ---- music

float SoundManager::GetMusicTime() const {
  AudioSource* s = _audioSourceMusics.Get();
  // Reads 0 until the first PlayMusic has made the source.
  return s ? s->time() : 0.f;
}

void SoundManager::PlayMusic(const std::string& song, float volume, float timerSong) {
  onRequest.Invoke("music", "", song);
  if (!CanMusic()) return;
  AudioSource* source = _audioSourceMusics.Get();
  // Created once and then reused, so a new song replaces the current one instead of playing over
  // it.
  if (!source) {
    GameObject* object = world().CreateObject(kMusicObject, &transform());
    source = object->AddComponent<AudioSource>();
    source->loop = true;
    source->ignorePause = true;  // music goes on under paused menus
    _audioSourceMusics = source;
  }
  AudioClip* clip = GetMusicAudioClip(song);
  if (!clip) {
    Log::Error(kLog + "MUSIC NOT FOUND " + song);
    // Nothing on the source has changed yet, so an unknown song leaves the current music as it
    // was.
    return;
  }
  source->clip = clip;
  source->volume = volume;
  source->loop = true;
  source->Play();
  // Sets the position within the song, in the same terms as GetMusicTime, so a caller can note the
  // time and later take the song up again there.
  source->SetTime(timerSong);
}

void SoundManager::PauseMusic() {
  if (AudioSource* s = _audioSourceMusics.Get()) s->Pause();
}

void SoundManager::UnPauseMusic() {
  AudioSource* s = _audioSourceMusics.Get();
  // Music that the player or the publisher has switched off is not resumed.
  if (s && CanMusic()) s->UnPause();
}

void SoundManager::StopMusic() {
  if (AudioSource* s = _audioSourceMusics.Get()) {
    // The clip is dropped but the source is kept, ready for the next PlayMusic.
    s->clip = nullptr;
    s->Stop();
  }
}

void SoundManager::CheckStartStopMusic() {
  AudioSource* s = _audioSourceMusics.Get();
  // Before the first PlayMusic there is nothing to resume, so switching music on does not start a
  // song by itself.
  if (!s) return;
  OVDataManager* data = OVDataManager::instance.Get();
  if (!data || data->GetSoundMusic())
    s->UnPause();
  else
    s->Pause();
}

}  // namespace fs
