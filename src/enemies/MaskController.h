#pragma once
// MaskController: the highlight the tutorial moves over a button: it fades in where it is sent and
// pulses until it is cleared.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Image;

class MaskController : public OVBehaviour {
 public:
  Ref<Image> mask;
  float alphaValue = 0.6f;

  static constexpr float kFadeInSeconds = 1.f, kPulseScale = 1.5f, kPulseSeconds = 0.75f, kFadeOutSeconds = 0.5f;

  void GoToPos(const Vector3& position);
  void Animate();
  void Clear();
};

}  // namespace fs
