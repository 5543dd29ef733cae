#pragma once
// AudioSystem: the world's sound (World::GetModule<AudioSystem>()). Owns the mixer and the device
// (the null device until the application installs a sound card's), knows the enabled sources and the
// listener, and once per frame, at the end of the frame, turns every source's settings and position
// into voice gains, lets the device move on, and frees finished voices.
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/runtime/Event.h"

namespace fs {

class World;
class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;

class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // ---- device
  // Replaces the device (null: the null device); voices keep playing on the new one (those started
  // for a device that needed only lengths stay silent: install a sound card before sounds start).
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *_device; }
  // Raised after the device was replaced (a sound card arrived: clips may be prepared ahead now).
  Event<> onDeviceChanged;
  // Whether clips are worth rendering ahead (the device plays samples without waiting for them).
  bool PreparesAhead() const;
  // What a voice of `clip` plays on this device now: its samples, its length only (a device nobody
  // hears), or null when its samples are not rendered yet (they are on their way; start it later).
  std::shared_ptr<const Pcm> SoundFor(const AudioClip& clip) const;
  Mixer& mixer() { return _mixer; }

  // ---- master
  void SetMasterVolume(float volume);  // 0..1 (more is allowed; the limiter keeps the peaks)
  float masterVolume() const { return _masterVolume; }
  // Silences and freezes everything, sources that ignore the game's pause included (background).
  void SetPaused(bool paused);
  bool paused() const { return _paused; }
  // True while the game's time scale is 0: sources without ignorePause are frozen.
  bool gamePaused() const;

  // ---- listener
  AudioListener* listener() const;  // the one that hears, or null (the world origin hears)

  // ---- used by sources and listeners
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  // The voice settings for `source` now: gains from volume, roll-off and pan, pitch, loop, held.
  VoiceParams ParamsFor(const AudioSource& source, float volumeScale, bool loop) const;
  // The frame's work (runs at the end of every frame).
  void Update();

 private:
  World& _world;
  Mixer _mixer;
  std::unique_ptr<AudioDevice> _device;  // after the mixer: goes first, so no thread mixes a freed mixer
  std::vector<AudioSource*> _sources;
  std::vector<AudioListener*> _listeners;
  float _masterVolume = 1.f;
  bool _paused = false;
};

}  // namespace fs
