#pragma once
// CameraState: what a virtual camera asks of the rendering camera (a pose and a lens), and the
// designer enumeration of blend curves.
#include "platform/math/Math.h"

namespace fs {

struct CameraState {
  Vector3 position{0.f};
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;

  // Position and lens linearly, rotation by the shortest arc; t clamped to [0, 1].
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

enum class BlendEase { Cut, Linear, EaseIn, EaseOut, EaseInOut };

// The eased progress of a blend (t in [0, 1]); Cut gives 1.
float EaseBlend(BlendEase ease, float t);

}  // namespace fs
