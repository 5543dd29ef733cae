#pragma once
// Haptics: short vibrations. A light impact rumbles the game pad when the input layer provides a
// rumble (SetRumble); otherwise the call is written to the log, so headless runs show it happened.
#include <functional>

namespace fs {

class Haptics {
 public:
  // A short, light tap.
  static void LightImpact();
  // The input layer's rumble: strength 0..1 for `seconds`; answers false when no pad can rumble.
  using Rumble = std::function<bool(float strength, float seconds)>;
  static void SetRumble(Rumble rumble);  // empty: none
};

}  // namespace fs
