#pragma once
// SplitMix64: advances a 64-bit state by the golden-ratio step and returns the mixed value. The one
// mixer behind the random generator's seeding, the synthesiser's noise seeds and the tweens' jitter.
#include <cstdint>

namespace fs::Math {

inline uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace fs::Math
