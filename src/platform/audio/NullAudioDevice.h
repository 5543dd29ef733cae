#pragma once
// NullAudioDevice: the headless device. Plays nothing, but moves every voice on by the frame's real
// time, so sources report the same state (playing, position, end) as with a sound card; it needs
// only the clips' lengths, so nothing is synthesised for it. Optionally keeps what it would have
// played, for tests that listen to the mix (clips are then rendered when they start), or mixes and
// drops every frame as a sound card would (audible: clips are rendered ahead, never waited for).
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace fs {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(int sampleRate = 48000) : _sampleRate(sampleRate) {}
  const char* name() const override { return "null"; }
  int sampleRate() const override { return _sampleRate; }
  SoundNeed need() const override {
    return _capture ? SoundNeed::samplesNow : _audible ? SoundNeed::samplesAhead : SoundNeed::length;
  }
  void Attach(Mixer* mixer) override { _mixer = mixer; }
  void Update(float unscaledDelta) override;

  // ---- listening (tests)
  // While on, each frame's sound is mixed and appended to captured() (interleaved stereo).
  void SetCapture(bool on) { _capture = on; }
  const std::vector<float>& captured() const { return _captured; }
  void ClearCaptured() { _captured.clear(); }
  // While on (and not capturing), each frame's sound is mixed and dropped, as a sound card plays it.
  // Set before clips start: voices started without samples stay silent.
  void SetAudible(bool on) { _audible = on; }

 private:
  Mixer* _mixer = nullptr;
  int _sampleRate;
  double _owed = 0.0;  // device frames not yet played (less than one)
  bool _capture = false;
  bool _audible = false;
  std::vector<float> _captured;
  std::vector<float> _scratch;  // the audible mix of one frame
};

}  // namespace fs
