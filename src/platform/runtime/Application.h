#pragma once
// The application around the world: version, quit request, pause state, screen size, wall clock.
#include <cstdint>
#include <functional>
#include <string>

namespace fs {

class Application {
 public:
  static const std::string& version();
  // Asks the host loop to quit after this frame (quit notifications, then destruction).
  static void Quit();
  static bool isPaused();
  // Seconds since 1970-01-01 UTC. Tests may put a fixed clock in its place (null restores the real one).
  static int64_t WallClockSeconds();
  static void SetWallClock(std::function<int64_t()> clock);
};

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace fs
