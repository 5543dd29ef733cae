#pragma once
// VibrationManager: light haptic taps, throttled per key. Lives on the publisher root; a tap plays
// only while the configuration flag and the player's vibration setting are both on.
#include <string>
#include <unordered_map>

#include "core/OVBehaviour.h"

namespace fs {

class VibrationManager : public OVBehaviour {
 public:
  static inline Ref<VibrationManager> instance;

  // ---- life cycle
  void Awake() override;  // sets instance

  // ---- haptics
  // A light tap, unless the key "LightImpact-" + key tapped less than its `delta` ago.
  void LightImpact(float delta, const std::string& key);
  bool CanVibrate() const;

 private:
  std::unordered_map<std::string, float> _times;  // throttle key -> earliest next tap (game clock)
};

}  // namespace fs
