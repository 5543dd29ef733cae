#pragma once
// CameraNoise: smooth deterministic noise for camera shake (one-dimensional gradient noise, the
// same for the same seed and time on every run and build). Values lie in [-1, 1], are 0 at whole
// times, and change smoothly in between.
#include <cstdint>

namespace fs {

class CameraNoise {
 public:
  static float Value(float time, uint32_t seed);
};

}  // namespace fs
