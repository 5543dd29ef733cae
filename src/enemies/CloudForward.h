#pragma once
// CloudForward: the thunder boss's cloud. It rises 25 units into place in 1 s, then drifts 100 units
// along its forward axis over 5 s. Recalled (GoBack), it flies to the boss in 5 s and is gone. It
// deals no damage itself: the cloud template carries what hurts.
#include "core/OVBehaviour.h"

namespace fs {

class Transform;

class CloudForward : public OVBehaviour {
 public:
  static constexpr float kRise = 25.f, kRiseSeconds = 1.f, kDrift = 100.f, kDriftSeconds = 5.f, kBackSeconds = 5.f;

  void Start() override;
  void GoBack(Transform& source);
};

}  // namespace fs
