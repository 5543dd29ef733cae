#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace fs {

Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds)
    : _ceiling(ceiling), _releaseSeconds(releaseSeconds) {
  SetSampleRate(sampleRate);
}

void Limiter::SetSampleRate(int sampleRate) {
  _release = std::exp(-1.f / (_releaseSeconds * static_cast<float>(std::max(sampleRate, 1))));
}

void Limiter::Process(float* s, int frames) {
  float env = _envelope;
  for (int i = 0; i < frames; ++i) {
    float l = s[2 * i], r = s[2 * i + 1];
    // A broken voice must not poison the whole mix.
    if (!std::isfinite(l)) l = 0.f;
    if (!std::isfinite(r)) r = 0.f;
    float peak = std::max(std::fabs(l), std::fabs(r));
    env = std::max(peak, env * _release);
    float g = env > _ceiling ? _ceiling / env : 1.f;
    s[2 * i] = l * g;
    s[2 * i + 1] = r * g;
  }
  // Denormals in a long silence would slow the mix down.
  _envelope = env < 1e-9f ? 0.f : env;
}

float Limiter::gain() const { return _envelope > _ceiling ? _ceiling / _envelope : 1.f; }

}  // namespace fs
