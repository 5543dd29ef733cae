/*
 * Turns a clip's content fields into sound: a WAV file is decoded and scaled during loading, while
 * a recipe is only validated and measured, leaving a shared render job behind. While that job is
 * held, the stored samples are still the silent ones, but length, channels and rate already
 * describe the coming sound. The accessors settle the job differently: pcm takes the result on the
 * spot, ReadyPcm queues it and returns null if it is not done, and Outline leaves it alone.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <sstream>

#include "platform/audio/Pcm.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"

FS_ENUM(fs::Waveform, {"sine", fs::Waveform::sine}, {"square", fs::Waveform::square}, {"saw", fs::Waveform::saw},
        {"triangle", fs::Waveform::triangle}, {"noise", fs::Waveform::noise});

namespace fs {

FS_RECORD(Envelope) {
  type.Field("attack", &Envelope::attack)
      .Field("decay", &Envelope::decay)
      .Field("sustain", &Envelope::sustain)
      .Field("release", &Envelope::release);
}
FS_RECORD(SynthLayer) {
  type.Field("wave", &SynthLayer::wave)
      .Field("frequency", &SynthLayer::frequency)
      .Field("slideTo", &SynthLayer::slideTo)
      .Field("start", &SynthLayer::start)
      .Field("duration", &SynthLayer::duration)
      .Field("volume", &SynthLayer::volume)
      .Field("pan", &SynthLayer::pan)
      .Field("duty", &SynthLayer::duty)
      .Field("vibratoRate", &SynthLayer::vibratoRate)
      .Field("vibratoDepth", &SynthLayer::vibratoDepth)
      .Field("arpeggio", &SynthLayer::arpeggio)
      .Field("arpeggioStep", &SynthLayer::arpeggioStep)
      .Field("lowPass", &SynthLayer::lowPass)
      .Field("lowPassTo", &SynthLayer::lowPassTo)
      .Field("highPass", &SynthLayer::highPass)
      .Field("envelope", &SynthLayer::envelope)
      .Field("seed", &SynthLayer::seed);
}
FS_RECORD(SynthTrack) {
  type.Field("instrument", &SynthTrack::instrument)
      .Field("notes", &SynthTrack::notes)
      .Field("volume", &SynthTrack::volume);
}
FS_RECORD(SynthSequence) {
  type.Field("bpm", &SynthSequence::bpm)
      .Field("stepsPerBeat", &SynthSequence::stepsPerBeat)
      .Field("steps", &SynthSequence::steps)
      .Field("tracks", &SynthSequence::tracks);
}
// NodeAt looks up these same keys when Validate names a bad field; a key that differs from the
// reported path makes the error point at an enclosing node.
FS_ASSET(AudioClip) {
  type.Field("wav", &AudioClip::wav)
      .Field("layers", &AudioClip::layers)
      .Field("sequence", &AudioClip::sequence)
      .Field("duration", &AudioClip::duration)
      .Field("wrap", &AudioClip::wrap)
      .Field("peak", &AudioClip::peak)
      .Field("volume", &AudioClip::volume);
}

namespace {

// One shared empty sound stands for nothing to play, so _pcm points at an object from construction
// on.
const std::shared_ptr<const Pcm>& Silence() {
  static const std::shared_ptr<const Pcm> s = std::make_shared<const Pcm>();
  return s;
}

// The node of a field path such as "layers[2].envelope.attack" (the deepest one that exists), so a
// problem found after reading points at its line.
const DataNode& NodeAt(const DataNode& fields, const std::string& path) {
  const DataNode* at = &fields;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    const DataNode* next = nullptr;
    // For "layers[2].envelope.attack" the steps are layers, item 2, envelope, attack; with only
    // two layers the walk stops at the list itself. The text between brackets must be a number,
    // since stoul throws otherwise.
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string::npos) break;
      size_t index = std::stoul(path.substr(i + 1, close - i - 1));
      if (at->isArray() && index < at->items().size()) next = &at->items()[index];
      i = close + 1;
    } else {
      size_t end = path.find_first_of(".[", i);
      if (end == std::string::npos) end = path.size();
      next = at->Find(path.substr(i, end - i));
      i = end;
    }
    if (!next) break;
    at = next;
  }
  return *at;
}

// Copies each recipe field by hand; one added to the clip but not here would never reach the
// synthesizer.
Synthesizer::Recipe RecipeOf(const AudioClip& c) {
  Synthesizer::Recipe r;
  r.layers = c.layers;
  r.sequence = c.sequence;
  r.duration = c.duration;
  r.wrap = c.wrap;
  r.peak = c.peak;
  r.volume = c.volume;
  return r;
}

}  // namespace

AudioClip::AudioClip() : _pcm(Silence()) {}
AudioClip::~AudioClip() = default;

float AudioClip::length() const {
  // Divided in double to keep precision on long clips until the final narrowing: 72000 frames at
  // 48000 give 1.5 seconds.
  return _sampleRate > 0 ? static_cast<float>(static_cast<double>(_frames) / _sampleRate) : 0.f;
}
int AudioClip::channels() const { return _channels; }
int AudioClip::frequency() const { return _sampleRate; }
int64_t AudioClip::frames() const { return _frames; }
bool AudioClip::silent() const { return _frames == 0; }

const std::shared_ptr<const Pcm>& AudioClip::pcm() const {
  if (_job) {
    // Once the samples are taken the job is dropped, so later calls return the stored sound
    // directly.
    _pcm = SynthQueue::Instance().Take(_job);
    _job.reset();
  }
  return _pcm;
}

std::shared_ptr<const Pcm> AudioClip::ReadyPcm() const {
  if (!_job) return _pcm;
  if (auto ready = _job->Ready()) {
    _pcm = std::move(ready);
    _job.reset();
    return _pcm;
  }
  SynthQueue::Instance().Request(_job, true);
  return nullptr;
}

void AudioClip::Prepare(bool urgent) const {
  if (_job) SynthQueue::Instance().Request(_job, urgent);
}

bool AudioClip::ready() const { return !_job || _job->Ready(); }

std::shared_ptr<const Pcm> AudioClip::Outline() const {
  if (!_job) return _pcm;
  if (!_outline) {
    Pcm outline;
    outline.channels = _channels;
    outline.sampleRate = _sampleRate;
    // Same frame count, channels and rate as the real sound but no samples, so a voice can keep
    // its position on it and be switched over later.
    outline.silentFrames = _frames;
    _outline = std::make_shared<const Pcm>(std::move(outline));
  }
  return _outline;
}

void AudioClip::Reset(std::shared_ptr<const Pcm> pcm) {
  // A pending job belongs to the old sound; left in place, it would later overwrite the new
  // samples.
  _job.reset();
  _outline.reset();
  _pcm = std::move(pcm);
  // The argument has been moved from, so the measurements are read through _pcm, which must not be
  // null.
  _frames = _pcm->frames();
  _channels = _pcm->channels;
  _sampleRate = _pcm->sampleRate;
}

void AudioClip::SetPcm(Pcm pcm) {
  if (pcm.channels != 1 && pcm.channels != 2) pcm = Pcm{};
  Reset(std::make_shared<const Pcm>(std::move(pcm)));
}

bool AudioClip::RenderRecipe() {
  Synthesizer::Recipe r = RecipeOf(*this);
  // Validate returns an issue when the recipe is bad, so a true result here means failure.
  if (Synthesizer::Validate(r)) {
    Reset(Silence());
    return false;
  }
  SetPcm(Synthesizer::Render(r));
  return true;
}

void AudioClip::OnLoaded(ReadContext& cx, const DataNode& fields, int errors) {
  // Start silent, so each early return below leaves an empty clip.
  Reset(Silence());
  if (errors > 0) return;  // already reported: a half-read recipe would sound wrong, so it stays silent
  if (!wav.empty()) {
    const DataNode& at = NodeAt(fields, "wav");
    ReadContext::Scope scope(cx, ".wav");
    if (!layers.empty() || !sequence.tracks.empty()) {
      cx.Error(at, "a clip is either a WAV file or a recipe, not both");
      return;
    }
    std::string problem = ResourceStore::PathProblem(wav);
    if (!problem.empty()) {
      cx.Error(at, "resource path '" + wav + "' refused: " + problem);
      return;
    }
    std::string root = cx.store ? cx.store->root() : std::string(".");
    std::ifstream in(root + "/" + wav + ".wav", std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in) {
      cx.Error(at, "cannot read '" + wav + ".wav'");
      return;
    }
    Pcm pcm;
    std::string error;
    if (!WavFile::Decode(bytes.str(), pcm, error)) {
      cx.Error(at, "'" + wav + ".wav': " + error);
      return;
    }
    // With peak 0.8, a loudest sample of 0.4 and volume 0.5, the gain is 0.5 * 2 = 1, so the
    // loudest ends at 0.4: peak times volume. A file of zeros skips the division.
    float gain = volume;
    if (float loudest = pcm.Peak(); peak > 0.f && loudest > 0.f) gain *= peak / loudest;
    for (float& s : pcm.samples) s *= gain;
    SetPcm(std::move(pcm));
    return;
  }
  Synthesizer::Recipe r = RecipeOf(*this);
  if (auto issue = Synthesizer::Validate(r)) {
    ReadContext::Scope scope(cx, "." + issue->field);
    cx.Error(NodeAt(fields, issue->field), issue->message);
    return;
  }
  // Rendering is deterministic: the same recipe data loaded by another store shares one render.
  _job = SynthQueue::Instance().JobFor(fields.ToJson(false), r);
  // _pcm is still silence here; taking the size from Measure lets length and silent describe the
  // recipe before it is rendered.
  Synthesizer::Size size = Synthesizer::Measure(r);
  _frames = size.frames;
  _channels = size.channels;
  _sampleRate = Synthesizer::kSampleRate;
}

}  // namespace fs
