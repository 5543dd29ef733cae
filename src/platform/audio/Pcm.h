#pragma once
// Pcm: decoded sound, interleaved float samples (mono or stereo) at a sample rate. Shared read-only
// between the main thread and the device's mixing thread, so a clip can go while a voice still plays it.
#include <cstdint>
#include <vector>

namespace fs {

struct Pcm {
  int channels = 1;  // 1 or 2
  int sampleRate = 48000;
  std::vector<float> samples;  // interleaved, channels per frame
  // A sound kept as its length only: no samples were made (nobody hears it), yet it lasts this many
  // frames, so voices playing it start, move on and end as the full sound's would.
  int64_t silentFrames = 0;

  int64_t frames() const {
    if (samples.empty()) return silentFrames;
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
  float seconds() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.f;
  }
  float Peak() const;  // largest absolute sample
};

}  // namespace fs
