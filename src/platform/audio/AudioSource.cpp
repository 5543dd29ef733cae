/*
 * Drives mixer voices for one component: a main voice that Play replaces, and a list of one-shot
 * voices that overlap it. When samples are not ready, a voice starts on the clip's outline and is
 * remembered as waiting. Refresh later swaps in the real samples through StartWaiting, then drops
 * ended voices and pushes the current settings to the rest. One pause flag covers the main voice
 * and the one-shots, so a one-shot fired while paused starts paused.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(AudioSource) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rollOff", &AudioSource::rollOff)
      .Field("panStereo", &AudioSource::panStereo)
      .Field("ignorePause", &AudioSource::ignorePause)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause);
}

AudioSystem* AudioSource::Audio(bool make) const {
  // With make false the result may be null, and each caller that passes false tests for it.
  return make ? &world().GetModule<AudioSystem>() : world().FindModule<AudioSystem>();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource on '" + name() + "': cannot " + what + " while it is disabled or its object inactive");
  return false;
}

void AudioSource::Track(AudioSystem& audio) {
  // The flag keeps a source from being listed twice when several sounds start before it is
  // disabled.
  if (_tracked) return;
  audio.Track(*this);
  _tracked = true;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioSystem& audio = *Audio(true);
  Mixer& mixer = audio.mixer();
  if (_main) mixer.Stop(_main);
  _main = {};
  _mainClip = nullptr;
  _mainWaiting = false;
  // Play lifts an earlier Pause for the whole source, so one-shots held with it resume too.
  if (_paused) {
    _paused = false;
    for (const Shot& shot : _shots) mixer.SetPaused(shot.voice, false);
  }
  // The preset time is used up by this call, even if there turns out to be no clip.
  float at = _startAt;
  _startAt = 0.f;
  AudioClip* c = clip.Get();
  if (!c) {
    Log::Warning("AudioSource on '" + name() + "': Play without a clip");
    return;
  }
  _mainClip = c;
  Track(audio);
  std::shared_ptr<const Pcm> sound = audio.SoundFor(*c);
  // Recorded before the pointer is moved on; null means the outline plays until Refresh finds the
  // samples.
  _mainWaiting = !sound;
  StartMain(audio, sound ? std::move(sound) : c->Outline(), at);
}

void AudioSource::StartMain(AudioSystem& audio, std::shared_ptr<const Pcm> sound, float at) {
  // A silent clip (bad data, already reported) starts no voice and simply is not playing.
  _main = audio.mixer().Start(std::move(sound), audio.ParamsFor(*this, 1.f, loop), at);
  // Play has already cleared the pause, so this matters when StartWaiting restarts the main voice
  // of a paused source.
  if (_main && _paused) audio.mixer().SetPaused(_main, true);
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!shot) {
    Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
    return;
  }
  AudioSystem& audio = *Audio(true);
  Track(audio);
  if (std::shared_ptr<const Pcm> sound = audio.SoundFor(*shot)) {
    StartShot(audio, std::move(sound), volumeScale);
    return;
  }
  // A null voice id is not queued, since there would be nothing to swap samples into.
  if (VoiceId v = StartShot(audio, shot->Outline(), volumeScale)) _waiting.push_back({shot, v});
}

VoiceId AudioSource::StartShot(AudioSystem& audio, std::shared_ptr<const Pcm> sound, float volumeScale) {
  VoiceId v = audio.mixer().Start(std::move(sound), audio.ParamsFor(*this, volumeScale, false));
  if (!v) return v;
  if (_paused) audio.mixer().SetPaused(v, true);
  // The scale is kept because Refresh rebuilds the parameters each frame and would otherwise lose
  // it.
  _shots.push_back({v, volumeScale});
  return v;
}

void AudioSource::StartWaiting(AudioSystem& audio) {
  Mixer& mixer = audio.mixer();
  if (_mainWaiting) {
    AudioClip* c = _mainClip.Get();
    if (!c || !mixer.Playing(_main)) {
      _mainWaiting = false;  // the clip went, or the unheard sound ended or was stopped
    } else if (std::shared_ptr<const Pcm> sound = audio.SoundFor(*c)) {
      _mainWaiting = false;
      if (!mixer.ReplaceClip(_main, sound)) {  // a clip whose samples differ from its outline
        // Read before Stop, so the new voice continues from here: a sound 0.25 s in restarts at
        // 0.25 s.
        double at = mixer.Position(_main);
        mixer.Stop(_main);
        StartMain(audio, std::move(sound), static_cast<float>(at));
      }
    }
  }
  // Returning true ends the wait, whether by swap, by restart or because the clip or voice is
  // gone; false keeps the entry for a later frame.
  std::erase_if(_waiting, [&](Waiting& w) {
    AudioClip* c = w.clip.Get();
    if (!c || !mixer.Playing(w.voice)) return true;
    std::shared_ptr<const Pcm> sound = audio.SoundFor(*c);
    if (!sound) return false;
    auto shot = std::find_if(_shots.begin(), _shots.end(), [&](const Shot& s) { return s.voice == w.voice; });
    if (shot == _shots.end()) return true;
    if (mixer.ReplaceClip(w.voice, sound)) return true;
    double at = mixer.Position(w.voice);
    mixer.Stop(w.voice);
    // A restart yields a new voice id, so the entry in _shots has to follow it and the pause must
    // be applied again.
    shot->voice = mixer.Start(std::move(sound), audio.ParamsFor(*this, shot->volumeScale, false), at);
    if (shot->voice && _paused) mixer.SetPaused(shot->voice, true);
    return true;
  });
}

void AudioSource::Pause() {
  AudioSystem* audio = Audio(false);
  if (!audio || _paused) return;
  _paused = true;
  audio->mixer().SetPaused(_main, true);
  for (const Shot& shot : _shots) audio->mixer().SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  AudioSystem* audio = Audio(false);
  if (!audio || !_paused) return;
  _paused = false;
  audio->mixer().SetPaused(_main, false);
  for (const Shot& shot : _shots) audio->mixer().SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
  // State is reset before the lookup, so the source counts as stopped even when there is no audio
  // system.
  _paused = false;
  _startAt = 0.f;
  _mainClip = nullptr;
  _mainWaiting = false;
  _waiting.clear();
  AudioSystem* audio = Audio(false);
  if (audio) {
    audio->mixer().Stop(_main);
    for (const Shot& shot : _shots) audio->mixer().Stop(shot.voice);
  }
  _main = {};
  _shots.clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = Audio(false);
  if (!audio || _paused) return false;
  if (audio->mixer().Playing(_main)) return true;
  return std::any_of(_shots.begin(), _shots.end(),
                     [&](const Shot& shot) { return audio->mixer().Playing(shot.voice); });
}

float AudioSource::time() const {
  AudioSystem* audio = Audio(false);
  if (audio && audio->mixer().Playing(_main)) return static_cast<float>(audio->mixer().Position(_main));
  // A stopped source reports the time its next Play will start from.
  return _startAt;
}

void AudioSource::SetTime(float seconds) {
  // NaN and infinities become 0 and negatives are raised to 0, so -2 means the start.
  float t = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  AudioSystem* audio = Audio(false);
  if (audio && audio->mixer().Playing(_main)) {
    // Seeking wraps or clamps by the loop setting of this moment, not of the last frame.
    audio->mixer().SetParams(_main, audio->ParamsFor(*this, 1.f, loop));
    audio->mixer().Seek(_main, t);
  } else
    _startAt = t;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_tracked) {
    if (AudioSystem* audio = Audio(false)) audio->Untrack(*this);
    // Cleared so that the first sound after re-enabling tracks the source again.
    _tracked = false;
  }
}

void AudioSource::Refresh(AudioSystem& audio) {
  Mixer& mixer = audio.mixer();
  // Runs first because it can change voice ids, and the checks below must see the new ones.
  if (_mainWaiting || !_waiting.empty()) StartWaiting(audio);
  if (_main) {
    if (!mixer.Playing(_main)) {
      _main = {};
      _mainClip = nullptr;
    } else if (clip.Get() != _mainClip.Get()) {
      // A new clip (or none) replaces the sound that was playing.
      mixer.Stop(_main);
      _main = {};
      _mainClip = nullptr;
    } else {
      mixer.SetParams(_main, audio.ParamsFor(*this, 1.f, loop));
    }
  }
  std::erase_if(_shots, [&](const Shot& shot) { return !mixer.Playing(shot.voice); });
  // One-shots are given loop false whatever the source's own setting says, so changing loop does
  // not affect them.
  for (const Shot& shot : _shots) mixer.SetParams(shot.voice, audio.ParamsFor(*this, shot.volumeScale, false));
}

}  // namespace fs
