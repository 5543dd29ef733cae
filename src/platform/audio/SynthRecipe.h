#pragma once
// Synthesis recipes: the designer data a generated clip is rendered from (see docs/audio.md).
// A clip mixes layers (one oscillator each, with its envelope, pitch slide, vibrato, arpeggio and
// filters) and an optional step sequence of tracks (an instrument layer played at note pitches).
#include <string>
#include <vector>

namespace fs {

enum class Waveform { sine, square, saw, triangle, noise };

// Level over a layer's duration: rises over `attack`, falls to `sustain` over `decay`, and fades to
// silence over the last `release` seconds. Seconds, sustain 0..1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;
  float release = 0.02f;
};

struct SynthLayer {
  Waveform wave = Waveform::sine;
  float frequency = 440.f;  // Hz at the start (for noise: how often a new value is drawn; 0 = every sample)
  float slideTo = 0.f;      // Hz at the end (exponential glide over the duration); 0 = no slide
  float start = 0.f;        // seconds from the clip's start
  float duration = 0.2f;    // seconds, the release included
  float volume = 1.f;
  float pan = 0.f;              // -1 left .. 1 right; any pan other than 0 makes the clip stereo
  float duty = 0.5f;            // square waves: the part of a period spent high
  float vibratoRate = 0.f;      // Hz
  float vibratoDepth = 0.f;     // semitones
  std::vector<float> arpeggio;  // semitone offsets stepped through in turn, every `arpeggioStep` seconds
  float arpeggioStep = 0.05f;
  float lowPass = 0.f;    // cutoff Hz at the start; 0 = off
  float lowPassTo = 0.f;  // cutoff Hz at the end (a sweep); 0 = the same as lowPass
  float highPass = 0.f;   // cutoff Hz; 0 = off
  Envelope envelope;
  int seed = 1;  // noise: the same seed gives the same sound
};

// One line of a step sequence: each note plays the instrument at that pitch ("C4", "F#3", "Bb5"),
// "x" plays it at its own frequency, "-" or "" rests. Shorter note lists repeat.
struct SynthTrack {
  SynthLayer instrument;
  std::vector<std::string> notes;
  float volume = 1.f;
};

struct SynthSequence {
  float bpm = 120.f;
  int stepsPerBeat = 4;
  int steps = 0;  // length of the loop in steps; 0 = the longest track's note list
  std::vector<SynthTrack> tracks;
};

}  // namespace fs
