/*
 * Reads clips from a fixed table of voices with linear interpolation, sums them into stereo, then
 * applies master volume and limiter. Start fills a slot and returns an index with a generation,
 * which later calls must match. Tick moves a voice's game clock, while Mix or Advance moves its
 * device position under the caller's lock. Reap frees the slot once both have reached the end, or
 * once a stopped voice's fade is done. Clip references are moved out under the lock and dropped
 * after it.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/audio/Pcm.h"

namespace fs {

namespace {
constexpr int kRampFrames = 128;  // gain changes glide over this many frames (no zipper noise)
}

// One extra slot lets index 0 mean no voice. The rate is at least 1 because Step divides by it.
Mixer::Mixer(int sampleRate) : _voices(kMaxVoices + 1), _sampleRate(std::max(sampleRate, 1)), _limiter(_sampleRate) {}
Mixer::~Mixer() = default;

// The caller holds the lock. A handle fails once its slot's generation has moved on, and a fading
// voice cannot be found by anyone.
Mixer::Voice* Mixer::Find(VoiceId id) {
  if (id.index == 0 || id.index > kMaxVoices) return nullptr;
  Voice& v = _voices[id.index];
  return v.used && !v.fading && v.generation == id.generation ? &v : nullptr;
}
const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

VoiceId Mixer::Start(std::shared_ptr<const Pcm> clip, const VoiceParams& params, double seconds) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return {};
  std::shared_ptr<const Pcm> replaced;  // freed after the lock: never make the mixing thread wait on a free
  std::lock_guard lock(_mutex);
  // Free voices first, then those the game is done with (stopped or over, still being heard): which
  // of them is taken changes only what is heard. Only when every voice plays on by the game's
  // clock is the oldest one that does not loop taken over, which the game's clock alone decides.
  uint32_t pick = 0;
  for (uint32_t i = 1; i <= kMaxVoices && !pick; ++i)
    if (!_voices[i].used || (_voices[i].ended && _voices[i].over)) pick = i;
  for (uint32_t i = 1; i <= kMaxVoices && !pick; ++i)
    if (_voices[i].fading || _voices[i].over) pick = i;
  if (!pick) {
    uint64_t oldest = UINT64_MAX;
    // Every slot here is in use and not yet over. Paused and held voices count too, so they can be
    // taken over.
    for (uint32_t i = 1; i <= kMaxVoices; ++i)
      if (!_voices[i].params.loop && _voices[i].startOrder < oldest) {
        oldest = _voices[i].startOrder;
        pick = i;
      }
  }
  if (!pick) return {};
  Voice& v = _voices[pick];
  replaced = std::move(v.clip);
  // The generation has to survive the reset below; raising it kills handles to the slot's previous
  // voice.
  uint32_t generation = v.generation + 1;
  v = Voice{};
  v.generation = generation;
  v.used = true;
  v.clip = std::move(clip);
  v.params = params;
  // Starting at the target gains keeps the clip's attack intact; from 0 the first mix would ramp
  // it in.
  v.currentLeft = params.gainLeft;
  v.currentRight = params.gainRight;
  v.startOrder = ++_startCounter;
  double frames = static_cast<double>(v.clip->frames());
  v.position = std::clamp(seconds * v.clip->sampleRate, 0.0, frames);
  if (params.loop) v.position = std::fmod(v.position, frames);
  // A start at the very end wraps to 0 for a loop. Otherwise the voice begins ended and over, so
  // it never reports as playing and the next Reap frees it.
  v.ended = v.position >= frames;
  v.clock = v.position;
  v.over = v.ended;
  return {pick, generation};
}

void Mixer::Stop(VoiceId id) {
  // Declared before the guard, so it is destroyed after the guard has released the lock.
  std::shared_ptr<const Pcm> released;
  std::lock_guard lock(_mutex);
  if (Voice* v = Find(id)) {
    ++v->generation;  // the handle is dead from now on, whatever the fade does
    // Only a voice that is moving needs a fade. A paused, held or ended one adds nothing to the
    // mix, so its slot is freed at once.
    if (Moving(*v) && !v->fading) {
      v->fading = true;
      v->params.gainLeft = v->params.gainRight = 0.f;
      // Without looping, a fade that meets the clip's end stops there instead of wrapping round.
      v->params.loop = false;
      return;
    }
    released = std::move(v->clip);
    v->used = false;
  }
}

void Mixer::SetParams(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(_mutex);
  // Gains set here are targets: the next mix glides to them from the gains reached so far.
  if (Voice* v = Find(id)) v->params = params;
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(_mutex);
  if (Voice* v = Find(id)) v->paused = paused;
}

void Mixer::Seek(VoiceId id, double seconds) {
  std::lock_guard lock(_mutex);
  Voice* v = Find(id);
  // A voice that is over by the game's clock cannot be revived by seeking.
  if (!v || v->over) return;
  double frames = static_cast<double>(v->clip->frames());
  // A seek that is not finite goes to the start. For a looping 2 s clip at 48000 Hz, 2.5 s gives
  // frame 120000, which wraps to 24000, or 0.5 s.
  double p = std::isfinite(seconds) ? std::max(0.0, seconds) * v->clip->sampleRate : 0.0;
  if (v->params.loop)
    p = std::fmod(p, frames);
  else
    p = std::min(p, frames);
  // Both clocks jump together, so a voice the device had already finished can sound again.
  v->position = v->clock = p;
  v->ended = v->over = p >= frames;
}

bool Mixer::ReplaceClip(VoiceId id, std::shared_ptr<const Pcm> clip) {
  if (!clip) return false;
  std::shared_ptr<const Pcm> replaced;  // freed after the lock
  std::lock_guard lock(_mutex);
  Voice* v = Find(id);
  // Equal length and rate mean both clocks stay valid in the new clip without conversion.
  if (!v || clip->frames() != v->clip->frames() || clip->sampleRate != v->clip->sampleRate) return false;
  replaced = std::exchange(v->clip, std::move(clip));
  return true;
}

void Mixer::Tick(double seconds) {
  // Also turns away NaN, which would otherwise stick in every clock.
  if (!(seconds > 0.0)) return;
  std::lock_guard lock(_mutex);
  if (_allPaused) return;
  for (uint32_t i = 1; i <= kMaxVoices; ++i) {
    Voice& v = _voices[i];
    // The pause conditions match those in Moving, so the game's clock and the device's position
    // freeze for the same reasons.
    if (!v.used || v.fading || v.over || v.paused || v.params.held) continue;
    double length = static_cast<double>(v.clip->frames());
    // The pitch range must match Step's, or the two clocks would drift apart. Half a second at
    // pitch 2 moves a 44100 Hz clip on by 44100 frames.
    v.clock += seconds * std::clamp(static_cast<double>(v.params.pitch), 0.0, 8.0) * v.clip->sampleRate;
    if (v.clock < length) continue;
    if (v.params.loop) {
      v.clock = std::fmod(v.clock, length);
    } else {
      v.clock = length;
      v.over = true;
    }
  }
}

bool Mixer::Playing(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* v = Find(id);
  return v && !v->over;
}

bool Mixer::Paused(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* v = Find(id);
  return v && !v->over && v->paused;
}

double Mixer::Position(VoiceId id) const {
  std::lock_guard lock(_mutex);
  const Voice* v = Find(id);
  return v && !v->over ? v->clock / v->clip->sampleRate : 0.0;
}

int Mixer::activeVoices() const {
  std::lock_guard lock(_mutex);
  int n = 0;
  for (uint32_t i = 1; i <= kMaxVoices; ++i) n += _voices[i].used && !_voices[i].over && !_voices[i].fading;
  return n;
}

void Mixer::Reap() {
  {
    std::lock_guard lock(_mutex);
    for (uint32_t i = 1; i <= kMaxVoices; ++i) {
      Voice& v = _voices[i];
      // A stopped voice is over for the game at once; the others when both clocks are at the end.
      if (v.used && v.ended && (v.over || v.fading)) {
        _reaped.push_back(std::move(v.clip));
        v.used = v.fading = false;
        // Handles to the finished voice die here, before the slot is used again.
        ++v.generation;
      }
    }
  }
  // The clips are let go outside the lock (the last owner frees the samples); the buffer is kept.
  _reaped.clear();
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(_mutex);
  _master = std::isfinite(volume) ? std::max(0.f, volume) : 1.f;
}

void Mixer::SetAllPaused(bool paused) {
  std::lock_guard lock(_mutex);
  _allPaused = paused;
}

void Mixer::SetSampleRate(int rate) {
  std::lock_guard lock(_mutex);
  _sampleRate = std::max(rate, 1);
  // The limiter's release is a decay per frame, so it has to be worked out again for the new rate.
  _limiter.SetSampleRate(_sampleRate);
}

// The one test for whether the device side moves a voice. A fading voice passes it too, but waits
// while everything is paused and finishes its fade afterwards.
bool Mixer::Moving(const Voice& v) const { return v.used && !v.ended && !v.paused && !v.params.held && !_allPaused; }

// Clip frames per device frame: a 44100 Hz clip at pitch 2 on a 48000 Hz device steps by 1.8375.
double Mixer::Step(const Voice& v) const {
  return std::clamp(static_cast<double>(v.params.pitch), 0.0, 8.0) * v.clip->sampleRate / _sampleRate;
}

void Mixer::MoveOn(Voice& v, double frames) {
  double length = static_cast<double>(v.clip->frames());
  v.position += frames;
  if (v.position >= length) {
    if (v.params.loop) {
      // One call can pass the end several times, so a single subtraction is not enough: 900 plus
      // 2500 in a 1000-frame clip lands on 400.
      v.position = std::fmod(v.position, length);
    } else {
      v.position = length;
      v.ended = true;
    }
  }
}

namespace {

// Frames [i, end) of one voice where every sample and its right neighbour lie inside the clip: the
// hot loop, free of end checks. Returns the next frame index.
template <int Channels>
int MixSpan(const float* data, double& pos, double step, float* out, int i, int end, float& gl, float& gr, float dl,
            float dr, int rampEnd, float toLeft, float toRight) {
  for (; i < end; ++i) {
    if (i < rampEnd) {
      gl += dl;
      gr += dr;
    } else {
      // Setting the exact target after the ramp removes the rounding error the additions gathered.
      gl = toLeft;
      gr = toRight;
    }
    // Position 10.25 takes three quarters of frame 10 and one quarter of frame 11.
    auto a = static_cast<int64_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(a));
    if constexpr (Channels == 2) {
      // Samples are interleaved: f[0] and f[1] are this frame's left and right, f[2] and f[3] the
      // next frame's.
      const float* f = data + 2 * a;
      out[2 * i] += (f[0] + (f[2] - f[0]) * frac) * gl;
      out[2 * i + 1] += (f[1] + (f[3] - f[1]) * frac) * gr;
    } else {
      float s = data[a] + (data[a + 1] - data[a]) * frac;
      out[2 * i] += s * gl;
      out[2 * i + 1] += s * gr;
    }
    pos += step;
  }
  return i;
}

}  // namespace

void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const Pcm& pcm = *v.clip;
  const float* data = pcm.samples.data();
  const int64_t length = pcm.frames();
  const auto flength = static_cast<double>(length);
  const bool stereo = pcm.channels == 2;
  const double step = Step(v);
  const float toLeft = v.params.gainLeft, toRight = v.params.gainRight;
  // A ramp never outlasts the buffer, so the target gain is always reached within this call; 0
  // means no ramp.
  const int ramp = (v.currentLeft != toLeft || v.currentRight != toRight) ? std::min(frames, kRampFrames) : 0;
  const float dl = ramp ? (toLeft - v.currentLeft) / ramp : 0.f, dr = ramp ? (toRight - v.currentRight) / ramp : 0.f;
  float gl = v.currentLeft, gr = v.currentRight;
  double pos = v.position;
  const bool loop = v.params.loop;
  int i = 0;
  while (i < frames) {
    // How many frames stay clear of the last sample (whose neighbour is the seam or silence).
    double room = flength - 1.0 - pos;
    if (room > 0.0) {
      // Rounding down keeps the last read before the final sample. With 100 frames, position 95
      // and step 1.5, room is 4 and fit is 2: frames at 95 and 96.5 go to the fast loop, the rest
      // one by one. At step 0 the position stands still, so the whole buffer fits.
      double fit = step > 0.0 ? std::floor(room / step) : static_cast<double>(frames);
      // The minimum is taken in double, so a tiny step cannot overflow the int.
      int end = static_cast<int>(std::min<double>(frames, i + std::max(fit, 0.0)));
      if (end > i) {
        i = stereo ? MixSpan<2>(data, pos, step, out, i, end, gl, gr, dl, dr, ramp, toLeft, toRight)
                   : MixSpan<1>(data, pos, step, out, i, end, gl, gr, dl, dr, ramp, toLeft, toRight);
        if (i >= frames) break;
      }
    }
    // One frame at the edge: looping voices interpolate across the seam, others fade into silence.
    if (i < ramp) {
      gl += dl;
      gr += dr;
    } else {
      gl = toLeft;
      gr = toRight;
    }
    auto a = std::min(static_cast<int64_t>(pos), length - 1);
    float frac = static_cast<float>(pos - static_cast<double>(a));
    // At position 999.5 of 1000 frames, a loop blends frame 999 equally with frame 0, while other
    // voices blend it with silence.
    int64_t b = a + 1 < length ? a + 1 : 0;
    bool silentNext = a + 1 >= length && !loop;
    if (stereo) {
      float l0 = data[2 * a], r0 = data[2 * a + 1];
      float l1 = silentNext ? 0.f : data[2 * b], r1 = silentNext ? 0.f : data[2 * b + 1];
      out[2 * i] += (l0 + (l1 - l0) * frac) * gl;
      out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gr;
    } else {
      float s0 = data[a], s1 = silentNext ? 0.f : data[b];
      float sample = s0 + (s1 - s0) * frac;
      out[2 * i] += sample * gl;
      out[2 * i + 1] += sample * gr;
    }
    ++i;
    pos += step;
    if (pos >= flength) {
      if (loop) {
        // A step can be longer than a very short clip, so the remainder is taken: 10 in a 3-frame
        // clip becomes 1.
        pos = std::fmod(pos, flength);
      } else {
        pos = flength;
        v.ended = true;
        break;
      }
    }
  }
  v.position = pos;
  v.currentLeft = toLeft;
  v.currentRight = toRight;
}

void Mixer::Mix(float* out, int frames) {
  // Voices add to the buffer, so it must start at zero. This also leaves silence when no voice
  // moves.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(frames, 0)));
  if (frames <= 0) return;
  for (uint32_t i = 1; i <= kMaxVoices; ++i) {
    Voice& v = _voices[i];
    if (!Moving(v)) continue;
    if (v.clip->samples.empty()) {  // a sound kept as its length only: it moves on, without sound
      // There is no sound to fade, so a stopped voice ends right away.
      if (v.fading) {
        v.ended = true;
      } else {
        v.currentLeft = v.params.gainLeft;
        v.currentRight = v.params.gainRight;
        MoveOn(v, static_cast<double>(frames) * Step(v));
      }
      continue;
    }
    if (v.fading) {
      // The ramp to zero fills this whole span, so the rest of the buffer needs nothing from the
      // voice.
      MixVoice(v, out, std::min(frames, kRampFrames));
      v.ended = true;
    } else {
      MixVoice(v, out, frames);
    }
  }
  // Master volume comes before the limiter, so a volume above 1 is still held under the ceiling.
  if (_master != 1.f)
    for (int i = 0; i < 2 * frames; ++i) out[i] *= _master;
  _limiter.Process(out, frames);
}

void Mixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  for (uint32_t i = 1; i <= kMaxVoices; ++i) {
    Voice& v = _voices[i];
    if (Moving(v) && v.fading) {
      // No fade is heard here, so one step ends it, however few frames pass.
      v.ended = true;
    } else if (Moving(v)) {
      // Taking the target gains at once, as Mix does for clips without samples, leaves no old ramp
      // for a later sounding device.
      v.currentLeft = v.params.gainLeft;
      v.currentRight = v.params.gainRight;
      MoveOn(v, static_cast<double>(frames) * Step(v));
    }
  }
}

}  // namespace fs
