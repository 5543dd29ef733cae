#pragma once
// AudioSource: plays clips from a game object. One main sound (Play, Pause, UnPause, Stop, time)
// plus any number of overlapping one-shots (PlayOneShot). 2D by default; with a spatial blend
// towards 1 it is heard from where its object is, through the roll-off curve up to maxDistance,
// panned by where it sits relative to the listener. Playback runs on real time: slow motion does not
// change it, and time scale 0 (the game's pause) freezes every source except those that ignore it.
// Disabling the source, deactivating or destroying its object stops its sound.
// A clip whose samples are not rendered yet (a sound card never waits for the synthesis thread)
// plays at once as its length only, unheard, and is heard from where it has got to once they are:
// whether a source plays and where it stands never depend on how fast the synthesis thread is, so
// the game (which reads them) runs the same in a window as headless and in its replay.
#include <memory>
#include <vector>

#include "platform/audio/Voice.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace fs {

class AudioClip;
class AudioSystem;
struct Pcm;

class AudioSource : public Component {
 public:
  // ---- designer fields
  Ref<AudioClip> clip;
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // playback speed: 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = false;   // plays when it becomes active and enabled
  float spatialBlend = 0.f;   // 0 = 2D (no distance, no position), 1 = fully 3D
  float maxDistance = 500.f;  // where the roll-off curve ends (world units)
  // Gain over distance / maxDistance (0..1); empty = straight line from 1 at the listener to 0 at maxDistance.
  Curve rollOff;
  float panStereo = 0.f;     // -1 left .. 1 right (the 2D part of the pan)
  bool ignorePause = false;  // keeps playing while the game is paused (music, interface)

  // ---- playback
  // Plays `clip` from the start (or from a time set while stopped), cutting the current main sound.
  void Play();
  // Fires `shot` once with this source's settings, over whatever the source is already playing.
  void PlayOneShot(AudioClip* shot, float volumeScale = 1.f);
  void Pause();  // main sound and one-shots keep their position
  void UnPause();
  void Stop();  // main sound and one-shots
  // True while the main sound or a one-shot is under way and not paused by Pause() (the game's
  // pause does not count: the sound is still on, only frozen).
  bool isPlaying() const;
  bool isPaused() const { return _paused; }
  // Seconds into the main sound's clip (0 when stopped). Setting it while stopped starts the next Play there.
  float time() const;
  void SetTime(float seconds);

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;

  // ---- called by the audio system each frame
  void Refresh(AudioSystem& audio);

 private:
  VoiceId _main;
  struct Shot {
    VoiceId voice;
    float volumeScale;
  };
  std::vector<Shot> _shots;
  struct Waiting {  // a one-shot playing unheard until its clip is rendered
    Ref<AudioClip> clip;
    VoiceId voice;
  };
  std::vector<Waiting> _waiting;
  bool _mainWaiting = false;  // the main voice plays unheard until _mainClip's samples are ready
  Ref<AudioClip> _mainClip;   // what the main voice plays (changing `clip` stops it)
  float _startAt = 0.f;       // time set while stopped
  bool _paused = false;
  bool _tracked = false;
  AudioSystem* Audio(bool make) const;
  bool CanPlay(const char* what) const;
  void Track(AudioSystem& audio);
  void StartMain(AudioSystem& audio, std::shared_ptr<const Pcm> sound, float at);
  VoiceId StartShot(AudioSystem& audio, std::shared_ptr<const Pcm> sound, float volumeScale);
  // The real samples of what plays unheard, once they are ready, at the same position.
  void StartWaiting(AudioSystem& audio);
};

}  // namespace fs
