/*
 * Registers the clip format, with its channel names as text, and works out how long a clip plays.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/resources/Registry.h"

FS_ENUM(fs::AnimatedProperty, {"position.x", fs::AnimatedProperty::PositionX},
        {"position.y", fs::AnimatedProperty::PositionY}, {"position.z", fs::AnimatedProperty::PositionZ},
        {"rotation.x", fs::AnimatedProperty::RotationX}, {"rotation.y", fs::AnimatedProperty::RotationY},
        {"rotation.z", fs::AnimatedProperty::RotationZ}, {"scale.x", fs::AnimatedProperty::ScaleX},
        {"scale.y", fs::AnimatedProperty::ScaleY}, {"scale.z", fs::AnimatedProperty::ScaleZ});

namespace fs {

FS_RECORD(ClipCurve) {
  type.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("curve", &ClipCurve::curve);
}
FS_RECORD(ClipEvent) {
  type.Field("time", &ClipEvent::time)
      .Field("operation", &ClipEvent::operation)
      .Field("argument", &ClipEvent::argument);
}
FS_ASSET(AnimationClip) {
  type.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
}

// With no positive length, a last key at 1.2 s and an event at 1.5 s give 1.5. Reading just the
// last key of a curve relies on keys sorted by time. The lower bound keeps an empty clip from
// having length 0, which could not be divided by.
float AnimationClip::Duration() const {
  float d = length;
  if (!(d > 0.f)) {
    d = 0.f;
    for (const ClipCurve& c : curves)
      if (!c.curve.keys.empty()) d = std::max(d, c.curve.keys.back().time);
    for (const ClipEvent& e : events) d = std::max(d, e.time);
  }
  return std::max(d, 1e-4f);
}

}  // namespace fs
