#pragma once
// Limiter: the master bus's last stage. Instant attack (no sample ever leaves above the ceiling),
// smooth release, so loud moments duck the mix instead of clipping it.
namespace fs {

class Limiter {
 public:
  explicit Limiter(int sampleRate = 48000, float ceiling = 0.95f, float releaseSeconds = 0.15f);
  void SetSampleRate(int sampleRate);
  // Limits interleaved stereo frames in place.
  void Process(float* stereo, int frames);
  float ceiling() const { return _ceiling; }
  float gain() const;  // the gain applied to the last frame (1 = untouched)

 private:
  float _ceiling, _releaseSeconds, _release = 0.f;
  float _envelope = 0.f;
};

}  // namespace fs
