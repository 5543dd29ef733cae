#pragma once
// AudioClip: a sound, loaded from content as {"AudioClip": {...}}: either a WAV file ("wav": a
// resource path without the extension), decoded at load, or a synthesis recipe (layers and/or a step
// sequence), checked and measured at load (its length, channels and rate are known at once) and
// rendered to PCM once per process, shared by every store of the run. Rendering runs on the
// synthesis thread (SynthQueue) when asked ahead (Prepare) or when a sound card asks for a clip
// that is not ready (ReadyPcm); pcm() renders at once where waiting is fine. A clip whose data has a
// problem reports it (one line, through the content system) and is silent: it plays nothing and has
// length 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SynthQueue.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/resources/Asset.h"

namespace fs {

struct Pcm;

class AudioClip : public Asset {
 public:
  AudioClip();
  ~AudioClip() override;

  // ---- designer fields (the recipe)
  std::string wav;  // resource path of a .wav file; excludes layers and sequence
  std::vector<SynthLayer> layers;
  SynthSequence sequence;
  float duration = 0.f;  // seconds; 0 = as long as the layers or the sequence's loop
  bool wrap = false;     // sound past the end folds onto the start (seamless loops)
  float peak = 0.f;      // normalise the loudest sample to this (0 = as rendered)
  float volume = 1.f;    // gain applied after normalising

  // ---- sound
  float length() const;  // seconds
  int channels() const;
  int frequency() const;  // sample rate
  int64_t frames() const;
  bool silent() const;  // no samples (bad data, or an empty recipe)
  // The rendered sound (renders it now, on this thread, if it is not ready: never in a frame of the game).
  const std::shared_ptr<const Pcm>& pcm() const;
  // The rendered sound when it is ready; otherwise null, and it is rendered soon on the synthesis thread.
  std::shared_ptr<const Pcm> ReadyPcm() const;
  // Renders the recipe on the synthesis thread ahead of need (urgent: before the other waiting clips).
  void Prepare(bool urgent = false) const;
  bool ready() const;  // rendered (or nothing to render)
  // The sound as its length only (no samples, never rendered): for devices nobody hears.
  std::shared_ptr<const Pcm> Outline() const;
  // Replaces the sound (clips made by code; tests). Mono or stereo.
  void SetPcm(Pcm pcm);
  // Renders the recipe fields into the clip (content does this at load); false when they are invalid.
  bool RenderRecipe();

 protected:
  void OnLoaded(ReadContext& cx, const DataNode& fields, int errors) override;

 private:
  void Reset(std::shared_ptr<const Pcm> pcm);
  mutable std::shared_ptr<const Pcm> _pcm;
  mutable std::shared_ptr<SynthQueue::Job> _job;  // the recipe's render, until it is taken into _pcm
  mutable std::shared_ptr<const Pcm> _outline;
  int64_t _frames = 0;
  int _channels = 1;
  int _sampleRate = 48000;
};

}  // namespace fs
