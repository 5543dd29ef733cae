#pragma once
// PreviewItem: the placement of one preview template ("Preview_" + name) on the preview turntable.
// A scale of 0 leaves the template placed as authored.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class PreviewItem : public OVBehaviour {
 public:
  Vector3 position{0.f, 0.f, 0.f};
  Vector3 rotation{0.f, 0.f, 0.f};  // Euler angles
  float scale = 0.f;
};

}  // namespace fs
