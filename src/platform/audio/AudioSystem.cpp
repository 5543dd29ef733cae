/*
 * Turns the settings and positions of the tracked sources into voice gains, and drives the mixer
 * and its device once a frame. Update refreshes the sources first, then ticks the mixer's game
 * clock, lets the device move on, and reaps finished voices. The mixer is shared with the attached
 * device, so a device is always detached before it is replaced or destroyed. The listener added
 * last supplies the ear for spatial sound.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

AudioSystem::AudioSystem(World& world) : _world(world), _mixer(48000) {
  // A device exists from here on, so the other methods use _device without a null check.
  _device = std::make_unique<NullAudioDevice>();
  _device->Attach(&_mixer);
  // Audio goes before drawing at the end of the frame.
  world.AddSystem(Phase::EndOfFrame, 0, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
  if (_device) _device->Attach(nullptr);
  _device.reset();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  _device->Attach(nullptr);
  _device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  // The rate must be right before the new device attaches. A mixer left at 48000 would play about
  // 8% slow on a 44100 Hz device.
  _mixer.SetSampleRate(_device->sampleRate());
  _device->Attach(&_mixer);
  Log::Info(std::string("audio: ") + _device->name() + " device at " + std::to_string(_device->sampleRate()) + " Hz");
  onDeviceChanged.Invoke();
}

bool AudioSystem::PreparesAhead() const { return _device->need() == SoundNeed::samplesAhead; }

std::shared_ptr<const Pcm> AudioSystem::SoundFor(const AudioClip& clip) const {
  switch (_device->need()) {
    case SoundNeed::length: return clip.Outline();
    case SoundNeed::samplesNow: return clip.pcm();
    case SoundNeed::samplesAhead: break;
  }
  return clip.ReadyPcm();
}

void AudioSystem::SetMasterVolume(float volume) {
  _masterVolume = std::isfinite(volume) ? std::max(0.f, volume) : 1.f;
  _mixer.SetMasterVolume(_masterVolume);
}

void AudioSystem::SetPaused(bool paused) {
  _paused = paused;
  _mixer.SetAllPaused(paused);
}

// Written as a negation so that a NaN time scale counts as paused, like zero and negative ones.
bool AudioSystem::gamePaused() const { return !(_world.clock().timeScale > 0.f); }

AudioListener* AudioSystem::listener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

void AudioSystem::Track(AudioSource& source) { _sources.push_back(&source); }

void AudioSystem::Untrack(AudioSource& source) {
  auto it = std::find(_sources.begin(), _sources.end(), &source);
  if (it != _sources.end()) _sources.erase(it);
}

void AudioSystem::AddListener(AudioListener& l) {
  // Removing first keeps each listener in the list once and moves it to the back, where listener()
  // looks.
  RemoveListener(l);
  _listeners.push_back(&l);
}

void AudioSystem::RemoveListener(AudioListener& l) {
  auto it = std::find(_listeners.begin(), _listeners.end(), &l);
  if (it != _listeners.end()) _listeners.erase(it);
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& s, float volumeScale, bool loop) const {
  auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  float gain = std::max(0.f, finite(s.volume, 1.f)) * std::max(0.f, finite(volumeScale, 1.f));
  float pan = std::clamp(finite(s.panStereo, 0.f), -1.f, 1.f);
  float blend = std::clamp(finite(s.spatialBlend, 0.f), 0.f, 1.f);
  if (blend > 0.f) {
    Vector3 ear(0.f);
    Quaternion facing(1, 0, 0, 0);
    if (AudioListener* l = listener()) {
      ear = l->transform().position();
      facing = l->transform().rotation();
    }
    Vector3 offset = s.transform().position() - ear;
    float distance = glm::length(offset);
    // Without a positive maxDistance the source counts as being at the far end of the curve.
    float ratio = s.maxDistance > 0.f ? distance / s.maxDistance : 1.f;
    if (!std::isfinite(ratio)) ratio = 1.f;  // a broken position is heard as far away, never read into the curve
    float attenuation = s.rollOff.keys.empty() ? 1.f - std::min(ratio, 1.f) : s.rollOff.Evaluate(std::min(ratio, 1.f));
    // Blend mixes flat and attenuated gain: blend 0.5 at half of maxDistance without a curve gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    gain *= (1.f - blend) + blend * std::max(0.f, finite(attenuation, 0.f));
    // The offset is turned into the listener's space, and x over distance gives -1 to 1. Very
    // close sources stay centred, which also avoids dividing by zero.
    float side = distance > 1e-4f ? (Math::Inverse(facing) * offset).x / distance : 0.f;
    pan = pan * (1.f - blend) + std::clamp(side, -1.f, 1.f) * blend;
  }
  VoiceParams p;
  // Balance law: the centre keeps both sides at full level; panning turns the other side down.
  p.gainLeft = gain * (pan > 0.f ? 1.f - pan : 1.f);
  p.gainRight = gain * (pan < 0.f ? 1.f + pan : 1.f);
  p.pitch = std::max(0.f, finite(s.pitch, 1.f));
  p.loop = loop;
  p.held = gamePaused() && !s.ignorePause;
  return p;
}

void AudioSystem::Update() {
  // Refresh must not track or untrack sources, as that would invalidate this loop's iterators.
  for (AudioSource* s : _sources) s->Refresh(*this);
  // Unscaled time keeps sources with ignorePause running while the time scale is 0; the held flag
  // stops the others.
  _mixer.Tick(_world.clock().unscaledDeltaTime);
  _device->Update(_world.clock().unscaledDeltaTime);
  _mixer.Reap();
}

}  // namespace fs
