/*
 * Keeps one generator state for the whole program and draws numbers, points and rotations from it.
 * InitState spreads a 64-bit seed over four words, NextUInt advances them, and the other draws are
 * built on NextUInt. Since they share one sequence, an added or removed draw shifts the results
 * that follow it.
 */
#include "platform/runtime/Random.h"

#include <cmath>

#include "platform/math/SplitMix.h"

namespace fs::Random {
namespace {
struct State {
  uint32_t s[4];
  uint64_t seed;
};
State& S() {
  static State st = [] {
    State x{};
    return x;
  }();
  return st;
}
uint64_t SplitMix(uint64_t& x) { return Math::SplitMix64(x); }
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
// Seeds with 0 during static initialization, so draws work before the game calls InitState.
struct Seeder {
  Seeder() { InitState(0); }
} seeder;
}  // namespace

void PeekState(uint32_t out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = S().s[i];
}

void InitState(uint64_t seedValue) {
  State& st = S();
  st.seed = seedValue;
  uint64_t x = seedValue;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  st.s[0] = static_cast<uint32_t>(a);
  st.s[1] = static_cast<uint32_t>(a >> 32);
  st.s[2] = static_cast<uint32_t>(b);
  st.s[3] = static_cast<uint32_t>(b >> 32);
  // Four zero words would stay zero under the shifts and xors of NextUInt, so one bit is forced.
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint64_t seed() { return S().seed; }

uint32_t NextUInt() {
  uint32_t* s = S().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Unbiased: reject the few draws that would favour small values (Lemire's method).
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // The span is taken in 64 bits because hi - lo can overflow an int. The product's high half is
  // the result: for Range(1, 5), a draw of 2^31 times 4 is 2^33, whose high half is 2, giving 3.
  uint32_t range = static_cast<uint32_t>(span);
  uint64_t m = static_cast<uint64_t>(NextUInt()) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    uint32_t threshold = static_cast<uint32_t>(-range) % range;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

float value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out, evenly spaced.
  return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float Range(float lo, float hi) { return lo + (hi - lo) * value(); }

// Draws points in the enclosing cube until one lies in the sphere, which keeps the density even.
// The number of draws used therefore varies.
Vector3 insideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (Math::SqrMagnitude(v) <= 1.f) return v;
  }
}

Vector3 onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    float m = Math::Magnitude(v);
    // A very short vector is redrawn, since dividing by a length near zero gives a poor direction
    // or none.
    if (m > 1e-3f) return v / m;
  }
}

Vector2 insideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (v.x * v.x + v.y * v.y <= 1.f) return v;
  }
}

Quaternion rotation() {
  // Shoemake's uniform quaternion.
  float u1 = value(), u2 = value() * 2.f * Math::Pi, u3 = value() * 2.f * Math::Pi;
  float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace fs::Random
