#pragma once
// GeyserScript: one geyser of a `GeyserActivable`. When it is first switched on, its platform shoots
// up to a local height of 11.75 in 0.75 s, then bobs between 10 and 11.75 (0.75 s each way) for good,
// and wobbles: it starts tilted by a few degrees about x and z (facing -90 about y) and swings to
// another such tilt and back every second. A player standing on the geyser's spot rides it up.
#include "core/OVBehaviour.h"

namespace fs {

class Transform;

class GeyserScript : public OVBehaviour {
 public:
  static constexpr float kTop = 11.75f, kLow = 10.f;  // the platform's local heights
  static constexpr float kRiseSeconds = 0.75f, kBobSeconds = 0.75f, kWobbleSeconds = 1.f;
  static constexpr float kYaw = -90.f;
  static constexpr int kTiltMin = -10, kTiltMax = 10;  // whole degrees, kTiltMax excluded

  // ---- designer fields
  Ref<Transform> platform;

  // ---- life cycle
  void Start() override;
};

}  // namespace fs
