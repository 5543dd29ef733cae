#pragma once
// The engine's one seeded random generator (xoshiro128**: the same sequence on every machine).
// Whole numbers exclude the upper bound (Range(1, 5) gives 1 to 4; an empty range gives the lower
// bound); decimals include both bounds.
#include <cstdint>

#include "platform/math/Math.h"

namespace fs::Random {

void InitState(uint64_t seed);
uint64_t seed();
uint32_t NextUInt();  // raw 32 bits
// The generator's four words as they stand (the state checks of replays); reading them draws nothing.
void PeekState(uint32_t out[4]);
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1], both included
Vector3 insideUnitSphere();
Vector3 onUnitSphere();
Vector2 insideUnitCircle();
Quaternion rotation();  // uniformly distributed

}  // namespace fs::Random
