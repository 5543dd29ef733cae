/*
 * Mixes two camera states by a weight and shapes that weight with an ease, both clamping it so
 * that overshoot stays at the end.
 */
#include "platform/render/CameraState.h"

namespace fs {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  t = Math::Clamp01(t);
  return {Math::Lerp(a.position, b.position, t), Math::Slerp(a.rotation, b.rotation, t),
          Math::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

float EaseBlend(BlendEase ease, float t) {
  t = Math::Clamp01(t);
  // At t = 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut 0.15625.
  switch (ease) {
    case BlendEase::Cut: return 1.f;
    case BlendEase::Linear: return t;
    case BlendEase::EaseIn: return t * t;
    case BlendEase::EaseOut: return t * (2.f - t);
    case BlendEase::EaseInOut: return t * t * (3.f - 2.f * t);
  }
  return t;
}

}  // namespace fs
