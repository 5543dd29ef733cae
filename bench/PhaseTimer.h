#pragma once
// PhaseTimer: wall time spent in some phases of the world's frame, between a start and a stop
// system placed first and last in each of them.
#include <chrono>
#include <climits>
#include <initializer_list>

#include "platform/runtime/World.h"

namespace fs {

// Wall time spent between a start and a stop system placed first and last in some phases.
struct PhaseTimer {
  using Clock = std::chrono::steady_clock;
  Clock::time_point since;
  double seconds = 0;
  void Around(World& world, std::initializer_list<Phase> phases) {
    for (Phase p : phases) {
      world.AddSystem(p, INT_MIN, [this] { since = Clock::now(); });
      world.AddSystem(p, INT_MAX, [this] { seconds += std::chrono::duration<double>(Clock::now() - since).count(); });
    }
  }
};

}  // namespace fs
