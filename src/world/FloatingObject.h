#pragma once
// FloatingObject: an object that bobs up and down for ever: from its height to 5-10 units above and
// back, 1.75-2.5 s each way (in-out sine), both drawn once per object so that neighbours drift out of
// step.
#include "platform/scene/Component.h"

namespace fs {

class FloatingObject : public Component {
 public:
  static constexpr float kMinRise = 5.f, kMaxRise = 10.f;
  static constexpr float kMinSeconds = 1.75f, kMaxSeconds = 2.5f;

  // ---- state
  float rise = 0.f, seconds = 0.f;  // drawn at the first activation

  void Start() override;
};

}  // namespace fs
