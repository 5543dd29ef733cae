#pragma once
// GeyserJump: a geyser whose platform rises 5 units along its local Z over 1 s (the default ease) when
// the piece first activates, carrying whoever stands on it. Placed inactive under an activable, it
// rises when the activable switches it on; placed active, it rises as the map starts.
#include "core/OVBehaviour.h"

namespace fs {

class Transform;

class GeyserJump : public OVBehaviour {
 public:
  static constexpr float kRise = 5.f;  // the platform's local Z at the top
  static constexpr float kRiseSeconds = 1.f;

  // ---- designer fields
  Ref<Transform> platform;

  // ---- life cycle
  void Start() override;
};

}  // namespace fs
