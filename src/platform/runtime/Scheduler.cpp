/*
 * Keeps delayed calls in two heaps, one on game time and one on real time. After and
 * AfterUnlessGone record who a call depends on, Push stamps it with due time, sequence and frame,
 * and Run takes due calls off the top and asks StillWanted just before running them.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

// Due times are sums of float delays; a call due within a microsecond of now is due now.
constexpr double kDueTolerance = 1e-6;

// The standard heap functions put the largest element on top, so "later" as the ordering brings
// the earliest call there. Equal due times fall back to seq.
struct Later {
  template <class C>
  bool operator()(const C& a, const C& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};

}  // namespace

void Scheduler::After(Component* owner, float delay, std::function<void()> action, bool unscaled) {
  Call c{};
  if (owner) {
    GameObject& g = owner->gameObject();
    if (!g.activeInHierarchy() || owner->destroyed()) {
      Log::Warning("delayed call of " + owner->typeName() + " on '" + g.name() +
                   "' dropped: its object is inactive or destroyed");
      return;
    }
    c.owner = owner->handle();
    c.deactivations = g.deactivationCount();
  }
  c.action = std::move(action);
  Push(std::move(c), delay, unscaled);
}

void Scheduler::AfterUnlessGone(Handle guard, float delay, std::function<void()> action, bool unscaled) {
  Call c{};
  c.guard = guard;
  c.action = std::move(action);
  Push(std::move(c), delay, unscaled);
}

void Scheduler::Push(Call c, float delay, bool unscaled) {
  const Clock& clock = _world.clock();
  // A negative, NaN or infinite delay counts as 0, so the call runs in the next frame's pass.
  double wait = std::isfinite(delay) && delay > 0.f ? delay : 0.0;
  c.due = (unscaled ? clock.unscaledTime : clock.time) + wait;
  c.seq = ++_seq;
  c.frame = clock.frameCount;
  auto& heap = unscaled ? _unscaled : _scaled;
  heap.push_back(std::move(c));
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::RunDue() {
  Run(_scaled, _world.clock().time);
  Run(_unscaled, _world.clock().unscaledTime);
}

void Scheduler::Run(std::vector<Call>& heap, double now) {
  const int64_t frame = _world.clock().frameCount;
  std::vector<Call> later;  // due, but made during this frame
  while (!heap.empty() && heap.front().due <= now + kDueTolerance) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    // The call leaves the heap before its action runs, because the action may schedule or cancel
    // calls and so change the heap.
    Call c = std::move(heap.back());
    heap.pop_back();
    // Held aside until the loop ends: pushed back at once, it would be on top again and the loop
    // would not finish.
    if (c.frame >= frame) {
      later.push_back(std::move(c));
      continue;
    }
    if (StillWanted(c)) c.action();
  }
  for (Call& c : later) {
    heap.push_back(std::move(c));
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
}

bool Scheduler::StillWanted(const Call& c) const {
  if (c.guard.index != 0 && !Object::Resolve(c.guard)) return false;
  if (c.owner.index == 0) return true;
  auto* owner = static_cast<Component*>(Object::Resolve(c.owner));
  if (!owner) return false;
  const GameObject& g = owner->gameObject();
  // The count catches an object switched off and on again in between: stored 3, now 4, so the call
  // is dropped although the object is active.
  return g.activeInHierarchy() && g.deactivationCount() == c.deactivations;
}

void Scheduler::CancelOwnedBy(const Component* owner) {
  if (!owner) return;
  const Handle h = owner->handle();
  for (auto* heap : {&_scaled, &_unscaled}) {
    if (std::erase_if(*heap, [h](const Call& c) { return c.owner == h; }) > 0)
      std::make_heap(heap->begin(), heap->end(), Later{});
  }
}

void Scheduler::Clear() {
  _scaled.clear();
  _unscaled.clear();
}

}  // namespace fs
