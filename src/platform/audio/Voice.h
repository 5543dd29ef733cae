#pragma once
// Voice handles and settings shared by the mixer and the sources that own voices.
#include <cstdint>

namespace fs {

struct VoiceId {
  uint32_t index = 0;  // 0 is never a voice
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const VoiceId&) const = default;
};

// What a voice starts with, and what the main thread updates every frame.
struct VoiceParams {
  float gainLeft = 1.f, gainRight = 1.f;
  float pitch = 1.f;  // playback speed (resampled); 0 holds the position
  bool loop = false;
  bool held = false;  // frozen by the game's pause (time scale 0); not the source's own pause
};

}  // namespace fs
