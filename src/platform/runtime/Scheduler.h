#pragma once
// Delayed calls. A call owned by a component dies when the component's object is deactivated or
// destroyed before its time; an unowned one (the world's own, e.g. delayed destruction) always runs,
// unless it names a guard object that is gone by then. A call never runs inside the call that made it:
// at the earliest in the next frame. Due calls run in order of due time, then of scheduling.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"

namespace fs {

class Component;
class World;

class Scheduler {
 public:
  explicit Scheduler(World& world) : _world(world) {}

  // Schedules `action` after `delay` seconds of game time (real time when unscaled). A component
  // whose object is inactive cannot schedule: the call is dropped with a warning.
  void After(Component* owner, float delay, std::function<void()> action, bool unscaled = false);
  // An unowned call, skipped when `guard` (if set) is gone by then.
  void AfterUnlessGone(Handle guard, float delay, std::function<void()> action, bool unscaled = false);

  // Drops every pending call owned by this component (its "running timed sequences").
  void CancelOwnedBy(const Component* owner);

  // Runs every call that is due (the frame loop calls this once per frame, after the frame steps).
  void RunDue();
  size_t pending() const { return _scaled.size() + _unscaled.size(); }
  // Calls `f(due, unscaled)` for every pending call, in heap order (the state checks of replays).
  template <class F>
  void ForEachPending(F&& f) const {
    for (const Call& c : _scaled) f(c.due, false);
    for (const Call& c : _unscaled) f(c.due, true);
  }
  void Clear();

 private:
  struct Call {
    double due;
    uint64_t seq;
    int64_t frame;           // frame it was made in
    Handle owner;            // component, or none
    uint32_t deactivations;  // the owner's object's deactivation count when made
    Handle guard;
    std::function<void()> action;
  };
  void Push(Call c, float delay, bool unscaled);
  void Run(std::vector<Call>& heap, double now);
  bool StillWanted(const Call& c) const;

  World& _world;
  std::vector<Call> _scaled, _unscaled;  // binary heaps, earliest (due, seq) on top
  uint64_t _seq = 0;
};

}  // namespace fs
