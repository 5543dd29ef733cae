/*
 * Turns the command-line options into stop rules and steps the world until a rule, the host or the
 * world itself ends the run. RunFrames tests the quit request and both limits before it asks the
 * hooks for anything, so a limit that is reached uses up no frame time. IsLastFrame repeats those
 * three tests for work that belongs to the final frame, so the two must change together.
 */
#include "app/FrameLoop.h"

#include "app/Options.h"
#include "platform/runtime/World.h"

namespace fs {

namespace {
constexpr int64_t kHeadlessFrames = 600;   // ten seconds at 60 frames a second
constexpr int64_t kScreenshotFrames = 30;  // long enough for the first map to show
}  // namespace

StopRules StopRulesFor(const Options& options, bool replaying, bool window) {
  StopRules rules{options.frames, options.seconds};
  // One given limit switches off both defaults: --screenshot with --seconds 2 runs two game
  // seconds, not 30 frames.
  if (rules.frames || rules.seconds) return rules;
  if (!options.screenshot.empty())
    rules.frames = kScreenshotFrames;
  else if (!replaying && !window)
    rules.frames = kHeadlessFrames;
  return rules;
}

LoopResult RunFrames(World& world, const StopRules& rules, const FrameHooks& hooks) {
  LoopResult result;
  for (;;) {
    if (world.quitRequested()) {
      result.reason = StopReason::Quit;
      break;
    }
    if (rules.frames && result.frames >= *rules.frames) {
      result.reason = StopReason::FrameLimit;
      break;
    }
    // The small tolerance counts a clock that rounding left just under the limit as having reached
    // it.
    if (rules.seconds && world.clock().time + 1e-9 >= *rules.seconds) {
      result.reason = StopReason::TimeLimit;
      break;
    }
    if (hooks.before && !hooks.before()) {
      result.reason = StopReason::Closed;
      break;
    }
    std::optional<float> dt = hooks.frameTime();
    if (!dt) {
      result.reason = StopReason::EndOfFrames;
      break;
    }
    world.Step(*dt);
    ++result.frames;
    if (hooks.after) hooks.after(result.frames);
  }
  return result;
}

bool IsLastFrame(World& world, const StopRules& rules, int64_t frames) {
  return world.quitRequested() || (rules.frames && frames >= *rules.frames) ||
         (rules.seconds && world.clock().time + 1e-9 >= *rules.seconds);
}

std::function<std::optional<float>()> FixedFrames(float seconds) {
  return [seconds]() -> std::optional<float> { return seconds; };
}

}  // namespace fs
