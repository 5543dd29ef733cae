#pragma once
// Mixer: plays voices (a clip, a position, a pitch, left/right gains) into interleaved stereo float,
// then through the master volume and the master limiter. A fixed table of voices: nothing is
// allocated or freed while mixing.
// Threads: a device may mix on its own thread. Every call below takes `mutex()` for its own short
// duration, except Mix and Advance, which expect the caller to hold it (the device does).
// Two clocks per voice: where the device has got to (what is heard) and the game's own clock, which
// `Tick` moves on by the frame's time. Everything the game asks (Playing, Paused, Position, which
// voice a new one takes over) answers from the game's clock, so a run with a sound card replays
// with the null device to the same state, however the card's thread keeps up.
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
  // Puts `clip` in the voice's place, where it is on both clocks: a clip's samples that were not
  // ready when it started (it played as its silent outline). False, and nothing changes, when the
  // voice is gone or the clip's length or rate differ.
  bool ReplaceClip(VoiceId id, std::shared_ptr<const Pcm> clip);
  // Moves the game's clock of every voice on by `seconds` (the frame's unscaled time), once a frame.
  void Tick(double seconds);
  // ---- state (main thread)
  bool Playing(VoiceId id) const;  // started and not yet at its end (paused counts), by the game's clock
  bool Paused(VoiceId id) const;
  double Position(VoiceId id) const;  // seconds into the clip by the game's clock; 0 once it is gone
  int activeVoices() const;
  // Frees the voices that reached their end on both clocks (clip memory goes on the main thread, never in Mix).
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
    double position = 0.0;  // in clip frames, as far as the device has got
    double clock = 0.0;     // in clip frames, by the game's clock (Tick)
    bool over = false;      // at its end by the game's clock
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
