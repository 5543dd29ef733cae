/*
 * Builds a timeline by handing tweens and callbacks to the TweenSystem that owns the sequence.
 * Each building call looks up the sequence's data afresh, does nothing if it is gone, and returns
 * the same handle for chaining. s->duration is the current end of the timeline, so the Append
 * calls place at it, while the Insert calls take a time from the caller.
 */
#include "platform/tween/Sequence.h"

#include "platform/runtime/Log.h"
#include "platform/tween/TweenSystem.h"

namespace fs {
namespace {

// The tween to place, when it is alive and of the sequence's world; else a warning and null.
TweenData* Placeable(TweenSystem* system, TweenSystem* tweenSystem, TweenData* child) {
  // Null is tested first: an empty handle has no system either and would otherwise be reported as
  // belonging to another world.
  if (!child) {
    Log::Warning("sequence: the tween to add is not running (ended, killed or empty); nothing added");
    return nullptr;
  }
  if (tweenSystem != system) {
    Log::Warning("sequence: the tween to add belongs to another world; nothing added");
    return nullptr;
  }
  return child;
}

}  // namespace

Sequence Sequence::Append(Tween tween) const {
  TweenData* s = Data();
  if (!s) return *this;
  if (TweenData* c = Placeable(System(), tween.System(), tween.Data()))
    System()->AddToSequence(*s, *c, s->duration, false);
  return *this;
}

// The time passed is 0 here; the true flag marks the tween as joined to the item placed last.
Sequence Sequence::Join(Tween tween) const {
  TweenData* s = Data();
  if (!s) return *this;
  if (TweenData* c = Placeable(System(), tween.System(), tween.Data())) System()->AddToSequence(*s, *c, 0.f, true);
  return *this;
}

Sequence Sequence::Insert(float seconds, Tween tween) const {
  TweenData* s = Data();
  if (!s) return *this;
  if (TweenData* c = Placeable(System(), tween.System(), tween.Data())) System()->AddToSequence(*s, *c, seconds, false);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenData* s = Data();
  if (!s) return *this;
  if (s->Has(kStarted)) {
    Log::Warning("sequence: cannot add an interval: the sequence has started");
    return *this;
  }
  // Only the end moves: from 1.0, a wait of 0.5 makes the next Append place its tween at 1.5.
  if (seconds > 0.f) s->duration += seconds;  // also refuses NaN
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  if (TweenData* s = Data()) System()->AddCallback(*s, s->duration, std::move(fn));
  return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> fn) const {
  if (TweenData* s = Data()) System()->AddCallback(*s, seconds, std::move(fn));
  return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) const {
  Tween::SetLoops(loops, type == LoopType::Incremental ? LoopType::Restart : type);
  return *this;
}
// Calls Tween's version but returns a Sequence, so Append can still follow in the chain.
Sequence Sequence::SetDelay(float seconds) const {
  Tween::SetDelay(seconds);
  return *this;
}
Sequence Sequence::SetUnscaled(bool unscaled) const {
  Tween::SetUnscaled(unscaled);
  return *this;
}
Sequence Sequence::SetTarget(const Object* target) const {
  Tween::SetTarget(target);
  return *this;
}
Sequence Sequence::OnUpdate(std::function<void()> fn) const {
  Tween::OnUpdate(std::move(fn));
  return *this;
}
Sequence Sequence::OnComplete(std::function<void()> fn) const {
  Tween::OnComplete(std::move(fn));
  return *this;
}

}  // namespace fs
