#pragma once
// The one frame loop of every run (headless, in a window, replaying a recording) and its stop rules.
// A run stops after the frame in which the world asks to quit, when the frame or game-time limit
// is reached, or when its frame times run out (a recording has ended, the window was closed).
#include <cstdint>
#include <functional>
#include <optional>

namespace fs {

class World;
struct Options;

struct StopRules {
  std::optional<int64_t> frames;  // at most this many frames
  std::optional<double> seconds;  // until this much game time has passed
};

// The limits of a run given its options: --frames and --seconds when given; otherwise a headless
// run that follows no recording stops after ten seconds, a screenshot after 30 frames, and a
// window run or a replay has no limit (the player or the recording ends it).
StopRules StopRulesFor(const Options& options, bool replaying, bool window);

// What a host does around each frame. `frameTime` gives the next frame's real seconds, or nothing
// to stop; `before` (optional) runs first and returns false to stop (the window closed); `after`
// (optional) runs once the world has stepped the frame (draw, present, screenshot).
struct FrameHooks {
  std::function<std::optional<float>()> frameTime;
  std::function<bool()> before;
  std::function<void(int64_t frame)> after;
};

enum class StopReason { Quit, FrameLimit, TimeLimit, EndOfFrames, Closed };

struct LoopResult {
  int64_t frames = 0;
  StopReason reason = StopReason::Quit;
};

LoopResult RunFrames(World& world, const StopRules& rules, const FrameHooks& hooks);
// Whether the loop stops before another frame once `frames` frames have run (the quit request or a
// limit; not the end of the frame times, which is known only when asked): for the last frame's work.
bool IsLastFrame(World& world, const StopRules& rules, int64_t frames);

// Frame times of a fixed length (headless runs and screenshots: deterministic).
std::function<std::optional<float>()> FixedFrames(float seconds = 1.f / 60.f);

}  // namespace fs
