#pragma once
// AnimationClip: an asset ({"AnimationClip": {...}}) that moves child transforms by curves and sends
// animation events. A curve animates one channel (local position, Euler rotation or scale, one axis)
// of the transform at a child path below the animator's object ("" is the animator's own object).
// Events call an operation by name, with one optional string argument, when playback passes their
// time. See docs/animation.md for the format.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/resources/Asset.h"

namespace fs {

// What a clip curve writes.
enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,  // local position
  RotationX,
  RotationY,
  RotationZ,  // local Euler angles, degrees
  ScaleX,
  ScaleY,
  ScaleZ,  // local scale
};

struct ClipCurve {
  std::string path;  // child path below the animator's object ("Body/Arm"); "" for the object itself
  AnimatedProperty property = AnimatedProperty::PositionX;
  Curve curve;  // value by clip time in seconds
};

struct ClipEvent {
  float time = 0;         // seconds into the clip
  std::string operation;  // the receivers' operation ("WeaponDamage")
  std::string argument;   // optional string argument ("" when none)
};

class AnimationClip : public Asset {
 public:
  // ---- designer data
  float length = 0;  // seconds; 0 takes the latest key or event time
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  // Playback length in seconds: `length`, or the latest key or event time when that is 0 or less;
  // never below a tiny positive value.
  float Duration() const;
};

}  // namespace fs
