#pragma once
// Pcm: decoded sound, interleaved float samples (mono or stereo) at a sample rate. Shared read-only
// between the main thread and the device's mixing thread, so a clip can go while a voice still plays it.
#include <cstdint>
#include <vector>

namespace fs {

struct Pcm {
  int channels = 1;           // 1 or 2
  int sampleRate = 48000;
  std::vector<float> samples;  // interleaved, channels per frame

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  float seconds() const { return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.f; }
  float Peak() const;  // largest absolute sample
};

}  // namespace fs
