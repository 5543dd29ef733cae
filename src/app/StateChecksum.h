#pragma once
// A checksum of the runtime state two runs must share to stay in step: the clock, the screen size,
// the random generator, every object's activity and world pose, the bodies' and motors' velocities, the
// player's health pools, flags and timers, the animators' and tweens' clocks and the pending
// delayed calls. Recordings carry it every `Recording::kCheckEvery` frames; a replay that computes
// another one has left the recorded run (see docs/replay-format.md).
#include <cstdint>

namespace fs {

class World;

uint64_t StateChecksum(World& world);

}  // namespace fs
