/*
 * Scans the samples for the peak level; an empty clip gives 0.
 */
#include "platform/audio/Pcm.h"

#include <cmath>

namespace fs {

float Pcm::Peak() const {
  float peak = 0.f;
  for (float s : samples) peak = std::fmax(peak, std::fabs(s));
  return peak;
}

}  // namespace fs
