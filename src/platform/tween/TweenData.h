#pragma once
// Internal to the tween module: the stored form of a tween. Game code uses Tween, Sequence and Tweens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/TypedText.h"

namespace fs {

// How the value at a given progress is found.
enum class Motion : uint8_t {
  Lerp,      // start + change x eased
  Slerp,     // quaternion start -> end (end kept in `change`)
  AxisAdd,   // rotation start turned by change (Euler degrees) x eased, about local or parent axes
  Punch,     // start + a decaying wave along change
  Shake,     // start + a decaying random walk (points in the extra)
  Jump,      // start + change x eased, plus hops along the sink's up axis
  Path,      // straight segments through the points of the extra, at constant speed
  Text,      // typed text
  Sequence,  // a timeline of other tweens
};

// Where the value goes.
enum class Sink : uint8_t {
  None,      // kept in the tween only (sequences)
  Function,  // closures of the extra
  Property,  // plain functions on the target
  Position,  // the target transform's world position
  LocalPosition,
  Rotation,  // world rotation (quaternion, or Euler degrees with kEuler)
  LocalRotation,
  LocalScale,
};

enum TweenFlag : uint16_t {
  kStarted = 1u << 0,  // start value read
  kDead = 1u << 1,     // killed or finished; removed after the pass
  kChild = 1u << 2,    // run by a sequence, not by the pass
  kUnscaled = 1u << 3,
  kRelative = 1u << 4,
  kSnapping = 1u << 5,
  kHasFrom = 1u << 6,    // `start` was given
  kAtEnd = 1u << 7,      // completion reported for the current arrival at the end
  kEuler = 1u << 8,      // rotation value in Euler degrees
  kWorldAxes = 1u << 9,  // AxisAdd about the parent's axes
  kHasTarget = 1u << 10,
  kLookAt = 1u << 11,     // Slerp towards the direction of the point in `change`
  kClosed = 1u << 12,     // path back to its start
  kFadeOut = 1u << 13,    // shake weakens to nothing
  kCallbacks = 1u << 14,  // has an update or completion callback
};

struct SequenceItem {
  float at = 0.f;
  float length = 0.f;
  uint32_t slot = 0;  // the tween; 0 for a callback
  std::shared_ptr<const std::function<void()>> callback;
};

// What only some tweens need; allocated at creation, never per frame.
struct TweenExtra {
  std::shared_ptr<const std::function<void()>> onUpdate, onComplete;
  std::function<Vector4()> get;
  std::function<void(const Vector4&)> set;
  // typed text
  TypedText text;
  std::function<void(const std::string&)> setText;
  int shownLetters = -1;
  std::string shown;
  // shake offsets, or path points (the start first)
  std::vector<Vector3> points;
  std::vector<float> lengths;  // path: distance from the start to each point
  // sequence
  std::vector<SequenceItem> items;
  float lastStart = 0.f;  // where Join places a tween
};

struct TweenData {
  Vector4 start{0.f};   // Slerp and rotations: quaternion (x, y, z, w)
  Vector4 change{0.f};  // as given until the start; then end - start (Slerp: the end)
  Vector4 aux{0.f};  // punch (vibrato, elasticity), jump (power, hops), shake (vibrato, randomness, seed), look-at up
  TweenProperty property;
  Handle target;
  Handle owner;  // the target's game object (the target itself when it is one)
  float duration = 0.f;
  float delay = 0.f;     // left to wait
  float position = 0.f;  // seconds into the current loop
  float overshoot = kEaseDefault;
  float period = kEaseDefault;
  int64_t loop = 0;  // current loop, from 0
  int loops = 1;     // -1: for ever
  uint32_t slot = 0;
  uint32_t generation = 0;
  uint32_t parent = 0;  // slot of the sequence that runs it
  uint16_t flags = 0;
  TweenKind kind = TweenKind::Value;
  Motion motion = Motion::Lerp;
  Sink sink = Sink::None;
  TweenValueType type = TweenValueType::Float;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint8_t axes = 0xF;  // components written (x = 1, y = 2, z = 4, w = 8)
  std::unique_ptr<TweenExtra> extra;

  bool Has(TweenFlag f) const { return (flags & f) != 0; }
  void Set(TweenFlag f, bool on = true) {
    flags = on ? static_cast<uint16_t>(flags | f) : static_cast<uint16_t>(flags & ~f);
  }
  TweenExtra& Extra() {
    if (!extra) extra = std::make_unique<TweenExtra>();
    return *extra;
  }
};

}  // namespace fs
