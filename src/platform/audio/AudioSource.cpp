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
  return make ? &world().GetModule<AudioSystem>() : world().FindModule<AudioSystem>();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource on '" + name() + "': cannot " + what + " while it is disabled or its object inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioSystem& audio = *Audio(true);
  Mixer& mixer = audio.mixer();
  if (_main) mixer.Stop(_main);
  _main = {};
  _mainClip = nullptr;
  if (_paused) {
    _paused = false;
    for (const Shot& shot : _shots) mixer.SetPaused(shot.voice, false);
  }
  float at = _startAt;
  _startAt = 0.f;
  AudioClip* c = clip.Get();
  if (!c) {
    Log::Warning("AudioSource on '" + name() + "': Play without a clip");
    return;
  }
  _mainClip = c;
  // A silent clip (bad data, already reported) starts no voice and simply is not playing.
  _main = mixer.Start(c->pcm(), audio.ParamsFor(*this, 1.f, loop), at);
  if (!_tracked) {
    audio.Track(*this);
    _tracked = true;
  }
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!shot) {
    Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
    return;
  }
  AudioSystem& audio = *Audio(true);
  VoiceId v = audio.mixer().Start(shot->pcm(), audio.ParamsFor(*this, volumeScale, false));
  if (!v) return;
  if (_paused) audio.mixer().SetPaused(v, true);
  _shots.push_back({v, volumeScale});
  if (!_tracked) {
    audio.Track(*this);
    _tracked = true;
  }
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
  _paused = false;
  _startAt = 0.f;
  _mainClip = nullptr;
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
  return std::any_of(_shots.begin(), _shots.end(), [&](const Shot& shot) { return audio->mixer().Playing(shot.voice); });
}

float AudioSource::time() const {
  AudioSystem* audio = Audio(false);
  if (audio && audio->mixer().Playing(_main)) return static_cast<float>(audio->mixer().Position(_main));
  return _startAt;
}

void AudioSource::SetTime(float seconds) {
  float t = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  AudioSystem* audio = Audio(false);
  if (audio && audio->mixer().Playing(_main)) {
    // Seeking wraps or clamps by the loop setting of this moment, not of the last frame.
    audio->mixer().SetParams(_main, audio->ParamsFor(*this, 1.f, loop));
    audio->mixer().Seek(_main, t);
  }
  else
    _startAt = t;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_tracked) {
    if (AudioSystem* audio = Audio(false)) audio->Untrack(*this);
    _tracked = false;
  }
}

void AudioSource::Refresh(AudioSystem& audio) {
  Mixer& mixer = audio.mixer();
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
  for (const Shot& shot : _shots) mixer.SetParams(shot.voice, audio.ParamsFor(*this, shot.volumeScale, false));
}

}  // namespace fs
