#pragma once
// Tween: a handle to a running tween (or sequence). Cheap to copy and safe to keep: once the tween is
// gone (completed, killed, its target destroyed, its world gone) every operation on the handle does
// nothing and every query answers "not active". The settings return the handle so they chain:
//   Tweens::Scale(transform, 1.25f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
// Settings are meant for the moment of creation; ease and callbacks may change at any time, the
// others only before the tween starts (end of its delay).
#include <cstdint>
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace fs {

class Object;
class TweenSystem;
struct TweenData;

class Tween {
 public:
  Tween() = default;  // empty: not active, every operation is a no-op

  // ---- settings
  Tween SetEase(Ease ease) const;
  // With the ease's parameters: Back's overshoot, Elastic's amplitude and period, flash steps.
  Tween SetEase(Ease ease, float overshootOrAmplitude, float period = kEaseDefault) const;
  // Number of loops (1 by default; -1: for ever) and how each loop follows the last.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds before it starts; its start value is read when it starts.
  Tween SetDelay(float seconds) const;
  // Runs on real time (plays while the game is paused) instead of game time.
  Tween SetUnscaled(bool unscaled = true) const;
  // The end value is an offset from the start value (read when the tween starts).
  Tween SetRelative(bool relative = true) const;
  // Values are rounded to whole numbers.
  Tween SetSnapping(bool snapping = true) const;
  // The object it belongs to (for value tweens and sequences): dropped silently once that object is
  // gone, and found by killing by target.
  Tween SetTarget(const Object* target) const;
  // Starts from this value instead of the current one: the target takes it at once.
  // A float sets every axis the tween drives; rotations take Euler degrees or a quaternion.
  Tween From(float value) const;
  Tween From(const Vector2& value) const;
  Tween From(const Vector3& value) const;
  Tween From(const Vector4& value) const;
  Tween From(const Quaternion& value) const;

  // ---- callbacks (never called once the target is gone)
  // After every change of value.
  Tween OnUpdate(std::function<void()> fn) const;
  // Once, at the end (also when completed by a kill that completes).
  Tween OnComplete(std::function<void()> fn) const;

  // ---- control
  // Stops it where it is, without its completion callback; with complete, Complete() instead.
  void Kill(bool complete = false) const;
  // Jumps to the end value, calls the completion callback and stops. An endless tween ends where one
  // forward loop ends (its end value; for incremental loops, the end of the running loop).
  // A tween inside a sequence is run by the sequence: Kill and Complete act on the whole sequence.
  void Complete() const;

  // ---- state
  bool active() const;
  TweenKind kind() const;  // Value when not active
  float duration() const;  // seconds of one loop
  float elapsed() const;   // seconds into the current loop (0 during the delay)
  int64_t completedLoops() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenSystem;
  friend class Tweens;
  friend class Sequence;
  Tween(uint32_t system, uint32_t slot, uint32_t generation) : _system(system), _slot(slot), _generation(generation) {}
  TweenSystem* System() const;  // the tween's system while it still exists
  TweenData* Data() const;      // the tween while it is active

  uint32_t _system = 0;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace fs
