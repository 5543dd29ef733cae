#pragma once
// Synthesizer: renders synthesis recipes to PCM. Pure and deterministic: the same recipe gives the
// same samples on every run (noise comes from the layer's seed, never from the game's generator).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Pcm.h"
#include "platform/audio/SynthRecipe.h"

namespace fs {

class Synthesizer {
 public:
  struct Recipe {
    std::vector<SynthLayer> layers;
    SynthSequence sequence;
    float duration = 0.f;  // seconds; 0 = up to the end of the last layer or the sequence's loop
    bool wrap = false;     // sound past the end folds onto the start, so the clip loops without a click
    float peak = 0.f;      // normalise the largest sample to this; 0 = leave as rendered
    float volume = 1.f;
  };
  static constexpr int kSampleRate = 48000;
  static constexpr float kMaxSeconds = 120.f;        // longest clip a recipe may make
  static constexpr float kMaxRenderSeconds = 900.f;  // total layer time a recipe may render (notes included)

  // Renders a recipe. Recipes outside the limits give silence; call Validate first for the reason.
  static Pcm Render(const Recipe& recipe, int sampleRate = kSampleRate);
  // The channels and frames Render would give, without rendering (1 channel, 0 frames when invalid).
  struct Size {
    int channels = 1;
    int64_t frames = 0;
  };
  static Size Measure(const Recipe& recipe, int sampleRate = kSampleRate);
  // What is wrong with a recipe: the field ("layers[2].duration") and the problem.
  struct Issue {
    std::string field;
    std::string message;
  };
  // The first problem of a recipe, or none.
  static std::optional<Issue> Validate(const Recipe& recipe);
  // Frequency of a note name ("A4" = 440 Hz, "C#3", "Eb5"); none when it is not a note.
  static std::optional<float> NoteFrequency(std::string_view note);
  // Seconds of one step of a sequence, and of its whole loop.
  static float StepSeconds(const SynthSequence& s);
  static int LoopSteps(const SynthSequence& s);
};

}  // namespace fs
