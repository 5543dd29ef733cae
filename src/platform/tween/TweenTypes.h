#pragma once
// The small vocabulary shared by every tween: what it drives (its kind), how it loops, how a rotation
// turns, what type of value it carries, and plain-function access to a target's property.
#include <cstdint>

#include "platform/math/Math.h"

namespace fs {

class Object;

// What a tween drives; killing by kind matches it exactly. Modules that add their own kinds of tween
// number them from Custom on.
enum class TweenKind : uint16_t {
  Value,          // a plain value (timers, counters, radius, field of view)
  Position,       // world position, full or single axes
  LocalPosition,  // local position, full or single axes
  Rotation,       // world rotation (also turning to face a point)
  LocalRotation,
  Scale,  // local scale, uniform, vector or single axes
  Colour,
  Fade,  // alpha only
  Fill,  // fill amount of an image
  SliderValue,
  Text,  // typed text
  Punch,
  Shake,
  Jump,
  Path,
  Sequence,
  Custom = 1000,
};
const char* TweenKindName(TweenKind kind);

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop starts where the last one ended ("each turn adding to the last")
};

enum class RotateMode : uint8_t {
  Shortest,      // the shortest way to the target rotation (at most half a turn)
  Beyond360,     // Euler angles interpolated one by one: whole turns are kept (0 -> 720 spins twice)
  LocalAxisAdd,  // adds the angles to the current rotation, about the object's own axes
  WorldAxisAdd,  // adds the angles to the current rotation, about the parent's (world) axes
};

// What the four floats of a tween's value mean.
enum class TweenValueType : uint8_t {
  Float,     // x
  Float2,    // x, y (Vector2)
  Float3,    // x, y, z (Vector3)
  Float4,    // x, y, z, w (Vector4; colours: r, g, b, a)
  Rotation,  // a quaternion as x, y, z, w; interpolated the shortest way
};

// Plain-function access to a property of a tween's target (no captures, nothing allocated): the
// preferred way for a module to add its own typed shortcuts.
struct TweenProperty {
  Vector4 (*get)(Object& target) = nullptr;
  void (*set)(Object& target, const Vector4& value) = nullptr;
};

}  // namespace fs
