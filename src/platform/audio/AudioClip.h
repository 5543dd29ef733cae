#pragma once
// AudioClip: a sound, loaded from content as {"AudioClip": {...}}: either a WAV file ("wav": a
// resource path without the extension) or a synthesis recipe (layers and/or a step sequence), decoded
// decoded at load; a recipe is checked at load and rendered to PCM once, when it is first needed
// (played, or asked for its length), and then shared by every store of the run. A clip whose data has
// a problem reports it (one line, through the content system) and is silent: it plays nothing and has
// length 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SynthRecipe.h"
#include "platform/resources/Asset.h"

namespace fs {

struct Pcm;

class AudioClip : public Asset {
 public:
  AudioClip();
  ~AudioClip() override;

  // ---- designer fields (the recipe)
  std::string wav;                 // resource path of a .wav file; excludes layers and sequence
  std::vector<SynthLayer> layers;
  SynthSequence sequence;
  float duration = 0.f;            // seconds; 0 = as long as the layers or the sequence's loop
  bool wrap = false;               // sound past the end folds onto the start (seamless loops)
  float peak = 0.f;                // normalise the loudest sample to this (0 = as rendered)
  float volume = 1.f;              // gain applied after normalising

  // ---- sound
  float length() const;            // seconds
  int channels() const;
  int frequency() const;           // sample rate
  int64_t frames() const;
  bool silent() const;             // no samples (bad data, or an empty recipe)
  const std::shared_ptr<const Pcm>& pcm() const;
  // Replaces the sound (clips made by code; tests). Mono or stereo.
  void SetPcm(Pcm pcm);
  // Renders the recipe fields into the clip (content does this at load); false when they are invalid.
  bool RenderRecipe();

 protected:
  void OnLoaded(ReadContext& cx, const DataNode& fields, int errors) override;

 private:
  void Ensure() const;  // renders a checked recipe that has not been rendered yet
  mutable std::shared_ptr<const Pcm> _pcm;
  mutable std::string _pendingRecipe;  // the recipe's data, while it waits to be rendered
};

}  // namespace fs
