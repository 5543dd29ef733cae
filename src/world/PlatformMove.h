#pragma once
// PlatformMove: platforms that travel a closed path for ever. The path is the world positions of the
// children of `waypointsParent` in child order, back to the first; every child of `platformsParent`
// starts on the first point and goes round in 40 s (straight segments, constant speed), all in step.
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Transform;

class PlatformMove : public OVBehaviour {
 public:
  static constexpr float kLapSeconds = 40.f;

  // ---- designer fields
  Ref<Transform> platformsParent;
  Ref<Transform> waypointsParent;

  // ---- state
  std::vector<Vector3> wayPoints;                  // the path, the first point again at the end
  std::vector<std::vector<Vector3>> wayPointsMax;  // not read
  std::vector<Ref<Transform>> platforms;           // not read

  void Start() override;
};

}  // namespace fs
