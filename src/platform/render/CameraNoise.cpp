#include "platform/render/CameraNoise.h"

#include <cmath>

namespace fs {
namespace {

uint32_t Hash(int32_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ (seed * 0x85EBCA77u + 0x27D4EB2Fu);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// A gradient in [-1, 1] for each whole time.
float Gradient(int32_t i, uint32_t seed) { return float(Hash(i, seed) & 0xFFFFu) / 32767.5f - 1.f; }

}  // namespace

float CameraNoise::Value(float time, uint32_t seed) {
  if (!std::isfinite(time)) return 0.f;
  float fl = std::floor(time);
  // Wrap far times so the lattice index stays exact in float.
  int32_t i0 = static_cast<int32_t>(std::fmod(fl, 1048576.f));
  float f = time - fl;
  float a = Gradient(i0, seed) * f;
  float b = Gradient(i0 + 1, seed) * (f - 1.f);
  float s = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
  // A 1D gradient noise peaks at half its gradients: doubling fills [-1, 1].
  float v = 2.f * (a + (b - a) * s);
  return v < -1.f ? -1.f : v > 1.f ? 1.f : v;
}

}  // namespace fs
