/*
 * Turns a recipe into samples by adding up separately rendered mono layers. Render first runs
 * Validate, since later steps rely on its limits and checked note names, then takes the buffer
 * size from SizeOf. RenderLayer makes each layer or played note, from oscillator through filters
 * to envelope, and AddInto places it in the interleaved buffer, panned. Peak and volume scaling
 * come last, on the whole mix.
 */
#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/SplitMix.h"
#include "platform/runtime/Format.h"

namespace fs {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small generator of our own: sound rendering must never draw from the game's random sequence.
struct Noise {
  uint32_t state;
  explicit Noise(int seed) {
    uint64_t s = static_cast<uint64_t>(static_cast<int64_t>(seed));
    state = static_cast<uint32_t>(Math::SplitMix64(s));
    // The shifts and xors in Next turn 0 into 0 for ever, so a zero state is replaced.
    if (state == 0) state = 0x6D2B79F5u;
  }
  float Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0, and the largest value
    // stays just below 1.
    return static_cast<float>(state >> 8) * (2.f / 16777216.f) - 1.f;
  }
};

// Band-limited step correction for the edges of square and saw waves (fewer aliasing whistles).
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  // Within one sample after the edge: the correction runs from -1 at t = 0 to 0 at t = dt, so a
  // square that jumps to 1 at phase 0 gives 0 there, halfway up. The branch below mirrors it for
  // the sample before the edge.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The release fades from the level reached at its start, not from sustain, so a release that cuts
// into the attack or decay makes no jump. With the default envelope and a duration of 0.2, the
// level climbs to 1 by 0.005, holds until 0.18 and is 0.5 at 0.19.
double EnvelopeLevel(const Envelope& e, double t, double duration) {
  auto rise = [&](double x) {
    if (e.attack > 0.f && x < e.attack) return x / e.attack;
    double afterAttack = x - std::max(0.f, e.attack);
    if (e.decay > 0.f && afterAttack < e.decay) return 1.0 - (1.0 - e.sustain) * afterAttack / e.decay;
    return static_cast<double>(e.sustain);
  };
  double release = std::max(0.f, e.release);
  double releaseStart = std::max(0.0, duration - release);
  if (release > 0.0 && t >= releaseStart) {
    double span = duration - releaseStart;
    return span > 0.0 ? rise(releaseStart) * std::max(0.0, duration - t) / span : 0.0;
  }
  return rise(t);
}

// The one-pole low-pass coefficient of a cutoff.
double LowPassCoefficient(double cutoff, int rate) {
  // The cap holds the cutoff under half the sample rate; at 48000 anything above 23520 counts as
  // 23520.
  return 1.0 - std::exp(-kTwoPi * std::min(cutoff, rate * 0.49) / rate);
}

// One layer as mono samples (its own length), with `pitchScale` applied to every frequency.
// Constant parameters are worked out once per layer, not per sample: glides (pitch and cutoff) move
// by a constant ratio per sample, arpeggio steps are a table, and a sweeping cutoff's coefficient
// is refreshed every few samples.
std::vector<float> RenderLayer(const SynthLayer& l, double pitchScale, int rate) {
  constexpr int kSweepEvery = 16;  // samples between refreshes of a sweeping cutoff's coefficient
  int64_t n = static_cast<int64_t>(std::llround(static_cast<double>(l.duration) * rate));
  std::vector<float> out(static_cast<size_t>(std::max<int64_t>(n, 0)));
  Noise noise(l.seed);
  double phase = 0.0, held = noise.Next();
  double lp1 = 0.0, lp2 = 0.0, hpLow = 0.0;
  double duration = std::max(1e-9, static_cast<double>(l.duration));
  double base = l.frequency * pitchScale;
  // Taken from the unscaled frequencies, so a transposed note slides by the same interval: 440 to
  // 880 is a ratio of 2, and at pitchScale 0.5 the note goes from 220 to 440.
  double slideRatio = (l.slideTo > 0.f && l.frequency > 0.f) ? static_cast<double>(l.slideTo) / l.frequency : 1.0;
  // Ratio per sample of a glide of `ratio` over the whole duration (u = t / duration).
  auto perSample = [&](double ratio) { return std::pow(ratio, 1.0 / (duration * rate)); };
  const double slideStep = slideRatio != 1.0 ? perSample(slideRatio) : 1.0;
  double slide = 1.0;
  const double lowEnd = l.lowPassTo > 0.f ? l.lowPassTo : l.lowPass;
  const bool sweep = l.lowPass > 0.f && lowEnd != l.lowPass;
  const double cutoffStep = sweep ? perSample(lowEnd / l.lowPass) : 1.0;
  double cutoff = l.lowPass;
  double lowA = l.lowPass > 0.f ? LowPassCoefficient(cutoff, rate) : 0.0;
  const double highA = l.highPass > 0.f ? 1.0 - std::exp(-kTwoPi * l.highPass / rate) : 0.0;
  const double duty = std::clamp(static_cast<double>(l.duty), 0.0, 1.0);
  const bool arpeggio = !l.arpeggio.empty() && l.arpeggioStep > 0.f;
  std::vector<double> steps;
  if (arpeggio)
    for (float semitones : l.arpeggio) steps.push_back(std::exp2(semitones / 12.0));
  const bool vibrato = l.vibratoRate > 0.f && l.vibratoDepth != 0.f;
  for (int64_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double f = base * slide;
    slide *= slideStep;
    // With a step of 0.05, t = 0.12 falls in step 2, the third offset; the modulo starts the list
    // over at its end.
    if (arpeggio) f *= steps[static_cast<size_t>(t / l.arpeggioStep) % steps.size()];
    if (vibrato) f *= std::exp2(l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12.0);
    // At most half a period per sample, so the single subtraction below is enough to keep phase in
    // [0, 1).
    double dt = std::clamp(f / rate, 0.0, 0.5);

    double s = 0.0;
    switch (l.wave) {
      case Waveform::sine: s = std::sin(kTwoPi * phase); break;
      case Waveform::square: {
        s = phase < duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // Shifted so that it wraps to 0 where phase reaches duty: with duty 0.25, phase 0.25 gives
        // 1.0, which becomes 0.
        double fall = phase + 1.0 - duty;  // in [0, 2): the falling edge's phase
        s -= PolyBlep(fall >= 1.0 ? fall - 1.0 : fall, dt);
        break;
      }
      case Waveform::saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Waveform::triangle: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
      // With a frequency, the held value lasts until phase wraps: 480 Hz at 48000 gives dt 0.01, a
      // new value about every 100 samples. At frequency 0 phase stands still, so each sample draws
      // its own.
      case Waveform::noise: s = f > 0.0 ? held : noise.Next(); break;
    }
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      if (l.wave == Waveform::noise) held = noise.Next();
    }

    if (l.lowPass > 0.f) {
      if (sweep) {
        // Only the coefficient, with its exp, waits for every 16th sample; the cutoff itself moves
        // each sample, so the glide stays in step with the duration.
        if (i % kSweepEvery == 0) lowA = LowPassCoefficient(cutoff, rate);
        cutoff *= cutoffStep;
      }
      // Two one-pole filters in series, the second smoothing the first's output, for a steeper cut
      // than one gives.
      lp1 += lowA * (s - lp1);
      lp2 += lowA * (lp1 - lp2);
      s = lp2;
    }
    if (highA > 0.0) {
      // hpLow follows the slow part of the signal; taking it away leaves the high part.
      hpLow += highA * (s - hpLow);
      s -= hpLow;
    }
    out[static_cast<size_t>(i)] = static_cast<float>(s * EnvelopeLevel(l.envelope, t, duration) * l.volume);
  }
  return out;
}

// Adds mono samples at frame `at` of an interleaved buffer of `frames` frames, folding what passes
// the end onto the start when `wrap` is set (and dropping it otherwise).
void AddInto(Pcm& out, int64_t frames, const std::vector<float>& mono, int64_t at, float pan, bool wrap) {
  if (frames <= 0) return;
  // Panning only turns the far side down: pan 0.5 gives left 0.5 and right 1, and pan 0 leaves
  // both at 1.
  float left = pan > 0.f ? 1.f - pan : 1.f, right = pan < 0.f ? 1.f + pan : 1.f;
  for (size_t i = 0; i < mono.size(); ++i) {
    int64_t f = at + static_cast<int64_t>(i);
    if (f >= frames) {
      if (!wrap) break;
      // A modulo, because a tail may pass the end more than once: in 100 frames, frame 250 lands
      // on 50.
      f %= frames;
    }
    if (out.channels == 1) {
      out.samples[static_cast<size_t>(f)] += mono[i];
    } else {
      out.samples[static_cast<size_t>(2 * f)] += mono[i] * left;
      out.samples[static_cast<size_t>(2 * f + 1)] += mono[i] * right;
    }
  }
}

bool IsRest(const std::string& note) { return note.empty() || note == "-"; }

// A duration set in the recipe wins over the computed end, whether longer or shorter. The sequence
// counts as its whole loop, without the tails of its notes, since Render folds those back.
double RecipeSeconds(const Synthesizer::Recipe& r) {
  double end = 0.0;
  for (const SynthLayer& l : r.layers) end = std::max(end, static_cast<double>(l.start) + l.duration);
  if (!r.sequence.tracks.empty())
    end = std::max(end, static_cast<double>(Synthesizer::LoopSteps(r.sequence)) * Synthesizer::StepSeconds(r.sequence));
  return r.duration > 0.f ? r.duration : end;
}

}  // namespace

std::optional<float> Synthesizer::NoteFrequency(std::string_view note) {
  static const int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) return std::nullopt;
  char letter = note[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kOffsets[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = i < note.size() && note[i] == '-';
  if (negative) ++i;
  // Exactly one digit must be left, so "C#", "A10" and "C4x" are refused; comparing the sizes
  // first also keeps note[i] in range.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return std::nullopt;
  int octave = (note[i] - '0') * (negative ? -1 : 1);
  // A4 is 5 * 12 + 9 = 69, the reference for 440 Hz, and every 12 semitones double the frequency.
  int midi = (octave + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

float Synthesizer::StepSeconds(const SynthSequence& s) {
  // 120 bpm with 4 steps per beat gives 60 / 480 = 0.125 seconds; the tests avoid a division by
  // zero.
  return s.bpm > 0.f && s.stepsPerBeat > 0 ? 60.f / (s.bpm * static_cast<float>(s.stepsPerBeat)) : 0.f;
}

int Synthesizer::LoopSteps(const SynthSequence& s) {
  if (s.steps > 0) return s.steps;
  size_t longest = 0;
  for (const SynthTrack& t : s.tracks) longest = std::max(longest, t.notes.size());
  return static_cast<int>(longest);
}

// The first failure returns, so a later check may rely on the earlier ones. Alongside, render adds
// up the seconds of sound to be made, as a short clip can still hold a great many notes.
std::optional<Synthesizer::Issue> Synthesizer::Validate(const Recipe& r) {
  auto number = [](double v) { return Format::Number(v); };
  auto range = [&](const std::string& field, double v, double lo, double hi, const char* unit) -> std::optional<Issue> {
    if (std::isfinite(v) && v >= lo && v <= hi) return std::nullopt;
    return Issue{field, "must be between " + number(lo) + " and " + number(hi) + unit + ", found " + number(v)};
  };
  double maxSeconds = kMaxSeconds;
  double render = 0.0;
  auto layer = [&](const std::string& at, const SynthLayer& l) -> std::optional<Issue> {
    std::optional<Issue> bad;
    if ((bad = range(at + "frequency", l.frequency, 0, 96000, " Hz"))) return bad;
    if ((bad = range(at + "slideTo", l.slideTo, 0, 96000, " Hz"))) return bad;
    if ((bad = range(at + "start", l.start, 0, maxSeconds, " seconds"))) return bad;
    if ((bad = range(at + "duration", l.duration, 0, maxSeconds, " seconds"))) return bad;
    if ((bad = range(at + "volume", l.volume, 0, 16, ""))) return bad;
    if ((bad = range(at + "pan", l.pan, -1, 1, ""))) return bad;
    if ((bad = range(at + "duty", l.duty, 0, 1, ""))) return bad;
    if ((bad = range(at + "vibratoRate", l.vibratoRate, 0, 1000, " Hz"))) return bad;
    if ((bad = range(at + "vibratoDepth", l.vibratoDepth, -24, 24, " semitones"))) return bad;
    if ((bad = range(at + "arpeggioStep", l.arpeggioStep, l.arpeggio.empty() ? 0 : 0.001, maxSeconds, " seconds")))
      return bad;
    for (size_t i = 0; i < l.arpeggio.size(); ++i)
      if ((bad = range(at + "arpeggio[" + std::to_string(i) + "]", l.arpeggio[i], -48, 48, " semitones"))) return bad;
    if ((bad = range(at + "lowPass", l.lowPass, 0, 96000, " Hz"))) return bad;
    if ((bad = range(at + "lowPassTo", l.lowPassTo, 0, 96000, " Hz"))) return bad;
    if ((bad = range(at + "highPass", l.highPass, 0, 96000, " Hz"))) return bad;
    const Envelope& e = l.envelope;
    if ((bad = range(at + "envelope.attack", e.attack, 0, maxSeconds, " seconds"))) return bad;
    if ((bad = range(at + "envelope.decay", e.decay, 0, maxSeconds, " seconds"))) return bad;
    if ((bad = range(at + "envelope.sustain", e.sustain, 0, 1, ""))) return bad;
    if ((bad = range(at + "envelope.release", e.release, 0, maxSeconds, " seconds"))) return bad;
    return std::nullopt;
  };
  std::optional<Issue> bad;
  if ((bad = range("duration", r.duration, 0, maxSeconds, " seconds"))) return bad;
  if ((bad = range("peak", r.peak, 0, 1, ""))) return bad;
  if ((bad = range("volume", r.volume, 0, 16, ""))) return bad;
  for (size_t i = 0; i < r.layers.size(); ++i) {
    if ((bad = layer("layers[" + std::to_string(i) + "].", r.layers[i]))) return bad;
    render += r.layers[i].duration;
  }
  const SynthSequence& s = r.sequence;
  if (!s.tracks.empty()) {
    if ((bad = range("sequence.bpm", s.bpm, 1, 1000, ""))) return bad;
    if ((bad = range("sequence.stepsPerBeat", s.stepsPerBeat, 1, 64, ""))) return bad;
    if ((bad = range("sequence.steps", s.steps, 0, 4096, ""))) return bad;
    int steps = LoopSteps(s);
    for (size_t t = 0; t < s.tracks.size(); ++t) {
      std::string at = "sequence.tracks[" + std::to_string(t) + "].";
      const SynthTrack& track = s.tracks[t];
      if ((bad = layer(at + "instrument.", track.instrument))) return bad;
      if ((bad = range(at + "volume", track.volume, 0, 16, ""))) return bad;
      // Played notes in one pass of the list, scaled up to the loop below: a list of "x", "-" over
      // 16 steps plays 1 * 8 times, so a 0.2 second instrument adds 1.6. A partial pass counts as
      // a whole one, so the estimate errs high.
      int played = 0;
      for (size_t n = 0; n < track.notes.size(); ++n) {
        const std::string& note = track.notes[n];
        if (IsRest(note)) continue;
        if (note != "x" && !NoteFrequency(note))
          return Issue{
              at + "notes[" + std::to_string(n) + "]",
              "'" + note + "' is not a note (a name and octave like \"C4\", \"F#3\", \"Bb5\", \"x\" or \"-\")"};
        ++played;
      }
      // Every played step renders the instrument once (note lists repeat over the loop).
      if (!track.notes.empty())
        render += static_cast<double>(track.instrument.duration) * played *
                  std::ceil(static_cast<double>(steps) / track.notes.size());
    }
  }
  // Needed although each field is in range: start 100 with duration 30 would last 130 seconds.
  double seconds = RecipeSeconds(r);
  if (seconds > maxSeconds)
    return Issue{"duration", "the clip would last " + number(seconds) + " seconds, more than the " +
                                 number(maxSeconds) + " allowed"};
  if (render > kMaxRenderSeconds)
    return Issue{"layers", "the recipe renders " + number(render) + " seconds of layers and notes, more than the " +
                               number(kMaxRenderSeconds) + " allowed"};
  return std::nullopt;
}

namespace {
Synthesizer::Size SizeOf(const Synthesizer::Recipe& r, int rate) {
  bool stereo = false;
  for (const SynthLayer& l : r.layers) stereo |= l.pan != 0.f;
  for (const SynthTrack& t : r.sequence.tracks) stereo |= t.instrument.pan != 0.f;
  return {stereo ? 2 : 1, static_cast<int64_t>(std::llround(RecipeSeconds(r) * rate))};
}
}  // namespace

Synthesizer::Size Synthesizer::Measure(const Recipe& r, int rate) {
  if (Validate(r)) return {};
  return SizeOf(r, rate);
}

Pcm Synthesizer::Render(const Recipe& r, int rate) {
  Pcm out;
  out.sampleRate = rate;
  // An invalid recipe returns before any sample is allocated: one channel and 0 frames, the same
  // as Measure.
  if (Validate(r)) return out;
  const Size size = SizeOf(r, rate);
  out.channels = size.channels;
  const int64_t frames = size.frames;
  out.samples.assign(static_cast<size_t>(frames * out.channels), 0.f);

  for (const SynthLayer& l : r.layers) {
    std::vector<float> mono = RenderLayer(l, 1.0, rate);
    AddInto(out, frames, mono, std::llround(static_cast<double>(l.start) * rate), l.pan, r.wrap);
  }
  const SynthSequence& s = r.sequence;
  if (!s.tracks.empty()) {
    int steps = LoopSteps(s);
    double step = StepSeconds(s);
    for (const SynthTrack& track : s.tracks) {
      // Also keeps the modulo below from dividing by zero.
      if (track.notes.empty()) continue;
      SynthLayer voice = track.instrument;
      voice.volume *= track.volume;
      for (int i = 0; i < steps; ++i) {
        const std::string& note = track.notes[static_cast<size_t>(i) % track.notes.size()];
        if (IsRest(note)) continue;
        // The note moves every frequency of the instrument (slides and arpeggios keep their shape);
        // an instrument without a frequency (white noise) has no pitch to move.
        double scale = 1.0;
        // The dereference relies on Validate having accepted every note that is not a rest or "x".
        // A4 on a 220 Hz instrument gives a scale of 2.
        if (note != "x" && voice.frequency > 0.f) scale = *NoteFrequency(note) / voice.frequency;
        std::vector<float> mono = RenderLayer(voice, scale, rate);
        // A sequence is a loop: note tails always fold onto its start.
        AddInto(out, frames, mono, std::llround((i * step + voice.start) * rate), voice.pan, true);
      }
    }
  }
  // The volume applies on top of the normalising: with peak 0.8, a measured 1.6 and volume 1 the
  // gain is 0.5. A silent mix skips the division.
  float gain = r.volume;
  if (r.peak > 0.f) {
    float peak = out.Peak();
    if (peak > 0.f) gain *= r.peak / peak;
  }
  if (gain != 1.f)
    for (float& v : out.samples) v *= gain;
  return out;
}

}  // namespace fs
