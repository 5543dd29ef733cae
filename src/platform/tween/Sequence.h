#pragma once
// Sequence: a timeline of tweens and callbacks played as one tween, with one completion.
//   Tweens::NewSequence().Append(a).Join(b).AppendInterval(0.5f).AppendCallback(fn).OnComplete(done);
// Build it in the frame it is made, before it starts. A tween placed in a sequence is run by it (its
// own delay shifts it on the timeline; endless loops inside a sequence count as one loop). A sequence
// is dropped silently once its own target or the target of any tween in it is gone.
#include <functional>

#include "platform/tween/Tween.h"

namespace fs {

class Sequence : public Tween {
 public:
  Sequence() = default;  // empty: every operation is a no-op

  // ---- building
  // After everything placed so far.
  Sequence Append(Tween tween) const;
  // At the same time as the tween or callback placed last.
  Sequence Join(Tween tween) const;
  // At `seconds` from the start of the sequence.
  Sequence Insert(float seconds, Tween tween) const;
  // A wait after everything placed so far.
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float seconds, std::function<void()> fn) const;

  // ---- settings (as Tween's, keeping the type; restart and yoyo loops; incremental counts as restart)
  Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Sequence SetDelay(float seconds) const;
  Sequence SetUnscaled(bool unscaled = true) const;
  Sequence SetTarget(const Object* target) const;
  Sequence OnUpdate(std::function<void()> fn) const;
  Sequence OnComplete(std::function<void()> fn) const;

 private:
  friend class TweenSystem;
  Sequence(const Tween& t) : Tween(t) {}
};

}  // namespace fs
