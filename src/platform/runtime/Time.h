#pragma once
// Game time. Game time = real time x time scale; the fixed step is 0.02 s of game time, at most five
// per frame; at time scale 0 no fixed step runs. Read through the static accessors (current world).
#include <cstdint>

namespace fs {

struct Clock {
  // ---- settings
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 5;
  float maximumDeltaTime = 0.1f;  // a frame's real time counts at most this much (a hitch is not replayed)

  // ---- this frame
  float deltaTime = 0.f;          // game seconds of this frame (the fixed step inside a fixed step)
  float unscaledDeltaTime = 0.f;  // real seconds of this frame
  double time = 0.0;              // game seconds since start
  double unscaledTime = 0.0;      // real seconds since start
  double fixedTime = 0.0;         // game seconds simulated by fixed steps
  int64_t frameCount = 0;         // 1 during the first frame
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

class Time {
 public:
  // Frame delta in game seconds; inside a fixed step, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();  // game clock since start (scaled); inside a fixed step, the step's time
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are treated as 0
  static int64_t frameCount();
  static bool inFixedStep();
};

}  // namespace fs
