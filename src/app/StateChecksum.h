#pragma once
// A checksum of the runtime state two runs must share to stay in step: the clock, the screen size,
// the random generator, every object's activity and world pose, the bodies' and motors' velocities, the
// player's health pools, flags and timers, the animators' and tweens' clocks and the pending
// delayed calls. Recordings carry it every `Recording::kCheckEvery` frames; a replay that computes
// another one has left the recorded run (see docs/replay-format.md).
#include <cstdint>
#include <string>

namespace fs {

class World;

// With `parts`, also appends one line per part of the state ("clock", "random", each object by its
// path, "tweens", "delayed calls") with that part's own hash: two runs' lines differ where they parted
// (--trace-checks).
uint64_t StateChecksum(World& world, std::string* parts = nullptr);

}  // namespace fs
