#pragma once
// Mixer: plays voices (a clip, a position, a pitch, left/right gains) into interleaved stereo float,
// then through the master volume and the master limiter. A fixed table of voices: nothing is
// allocated or freed while mixing.
// Threads: a device may mix on its own thread. Every call below takes `mutex()` for its own short
// duration, except Mix and Advance, which expect the caller to hold it (the device does).
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/Limiter.h"
#include "platform/audio/Voice.h"

namespace fs {

struct Pcm;

class Mixer {
 public:
  static constexpr int kMaxVoices = 128;
  explicit Mixer(int sampleRate = 48000);
  ~Mixer();

  // ---- voices (main thread)
  // Starts a clip at `seconds` into it. When every voice is busy the oldest one that does not loop
  // is taken over; none when all of them loop. A silent clip starts nothing.
  VoiceId Start(std::shared_ptr<const Pcm> clip, const VoiceParams& params, double seconds = 0.0);
  // Ends a voice at once for every caller; a sounding voice fades out over a few milliseconds
  // (no click) in the next mix, without a handle of its own.
  void Stop(VoiceId id);
  void SetParams(VoiceId id, const VoiceParams& params);
  void SetPaused(VoiceId id, bool paused);
  void Seek(VoiceId id, double seconds);  // wraps for looping voices, clamps for others
  // ---- state (main thread)
  bool Playing(VoiceId id) const;  // started and not yet at its end (paused counts)
  bool Paused(VoiceId id) const;
  double Position(VoiceId id) const;  // seconds into the clip; 0 once it is gone
  int activeVoices() const;
  // Frees the voices that reached their end (clip memory goes on the main thread, never in Mix).
  void Reap();

  // ---- master (main thread)
  void SetMasterVolume(float volume);
  void SetAllPaused(bool paused);  // everything (the application is in the background)
  int sampleRate() const { return _sampleRate; }
  void SetSampleRate(int rate);  // the device's rate; positions are kept in clip time

  // ---- device side (caller holds mutex())
  // Mixes `frames` stereo frames into `out` (overwritten) and moves every playing voice on.
  void Mix(float* out, int frames);
  // Moves every playing voice on by `frames` device frames without making sound (null device).
  void Advance(int64_t frames);
  std::mutex& mutex() const { return _mutex; }
  const Limiter& limiter() const { return _limiter; }

 private:
  struct Voice {
    std::shared_ptr<const Pcm> clip;
    double position = 0.0;  // in clip frames
    VoiceParams params;
    float currentLeft = 0.f, currentRight = 0.f;  // gains reached so far (ramped towards params)
    uint64_t startOrder = 0;
    uint32_t generation = 1;
    bool used = false, ended = false, paused = false;
    bool fading = false;  // stopped while sounding: ramps to silence in the next mix, then ends
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  bool Moving(const Voice& v) const;
  double Step(const Voice& v) const;
  void MixVoice(Voice& v, float* out, int frames);
  static void MoveOn(Voice& v, double frames);

  mutable std::mutex _mutex;
  std::vector<Voice> _voices;  // index 0 unused
  int _sampleRate;
  float _master = 1.f;
  bool _allPaused = false;
  uint64_t _startCounter = 0;
  Limiter _limiter;
  // Reap's buffer, kept (the main thread's).
  std::vector<std::shared_ptr<const Pcm>> _reaped;
};

}  // namespace fs
