#pragma once
// Driving time in tests: whole frames of one length, counted in frames or in seconds. Tests step the
// world only through these (they never sleep or read the clock).
#include "platform/runtime/World.h"

namespace fs {

// Steps `frames` frames of `frameSeconds` each.
inline void StepFrames(World& world, int frames, float frameSeconds = 1.f / 60.f) {
  for (int i = 0; i < frames; ++i) world.Step(frameSeconds);
}

// Steps `seconds` of frames at `framesPerSecond` (rounded to whole frames); returns the frames stepped.
inline int StepSeconds(World& world, float seconds, float framesPerSecond = 60.f) {
  const int frames = static_cast<int>(seconds * framesPerSecond + 0.5f);
  StepFrames(world, frames, 1.f / framesPerSecond);
  return frames;
}

}  // namespace fs
