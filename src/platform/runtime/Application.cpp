/*
 * Answers application and screen queries, mostly by forwarding to the current world, which must
 * exist for those calls; the version and the wall clock do not need one.
 */
#include "platform/runtime/Application.h"

#include <chrono>

#include "platform/runtime/World.h"

#ifndef FS_VERSION
#define FS_VERSION "0.0.0"
#endif

namespace fs {
namespace {
// Holds the replacement clock, built on first use; while it is empty, system time is used.
std::function<int64_t()>& WallClock() {
  static std::function<int64_t()> clock;
  return clock;
}
}  // namespace

const std::string& Application::version() {
  static const std::string v = FS_VERSION;
  return v;
}

void Application::Quit() { World::Current().RequestQuit(); }
bool Application::isPaused() { return World::Current().applicationPaused(); }

int64_t Application::WallClockSeconds() {
  // The first pair of parentheses fetches the stored function, the second runs it.
  if (WallClock()) return WallClock()();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Application::SetWallClock(std::function<int64_t()> clock) { WallClock() = std::move(clock); }

int Screen::width() { return World::Current().screenWidth(); }
int Screen::height() { return World::Current().screenHeight(); }

}  // namespace fs
