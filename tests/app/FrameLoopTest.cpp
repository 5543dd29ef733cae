// The one frame loop: every run stops by the same rules (frames, game seconds, the end of its frame
// times, a quit request, a closed window), and the defaults of each kind of run.
#include <gtest/gtest.h>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

TEST(FrameLoop, StopsByTheFirstRuleThatHolds) {
  struct Case {
    const char* what;
    StopRules rules;
    int64_t timesGiven;  // frame times before they run out (-1: never)
    int64_t quitAfter;   // the world asks to quit in this frame (-1: never)
    int64_t closeAfter;  // the window closes before this frame (-1: never)
    int64_t frames;
    StopReason reason;
  } cases[] = {
      {"frames", {10, {}}, -1, -1, -1, 10, StopReason::FrameLimit},
      // 0.25 s of 1/60 s frames: the frame that reaches it is the last.
      {"seconds", {{}, 0.25}, -1, -1, -1, 15, StopReason::TimeLimit},
      {"the fewer of both", {100, 0.25}, -1, -1, -1, 15, StopReason::TimeLimit},
      {"end of the recording", {100, {}}, 7, -1, -1, 7, StopReason::EndOfFrames},
      {"no frame times at all", {{}, {}}, 0, -1, -1, 0, StopReason::EndOfFrames},
      {"quit", {100, {}}, -1, 4, -1, 4, StopReason::Quit},
      {"closed", {100, {}}, -1, -1, 3, 2, StopReason::Closed},
      {"limit before the end", {5, {}}, 7, -1, -1, 5, StopReason::FrameLimit},
  };
  for (const Case& c : cases) {
    World world;
    int64_t given = 0, before = 0, after = 0;
    FrameHooks hooks;
    hooks.frameTime = [&]() -> std::optional<float> {
      if (c.timesGiven >= 0 && given >= c.timesGiven) return std::nullopt;
      ++given;
      return 1.f / 60.f;
    };
    hooks.before = [&] { return c.closeAfter < 0 || ++before < c.closeAfter; };
    hooks.after = [&](int64_t frame) {
      EXPECT_EQ(frame, ++after) << c.what;
      EXPECT_EQ(world.clock().frameCount, frame) << c.what;
      if (frame == c.quitAfter) world.RequestQuit();
      // The last frame is known in the frame itself (for the screenshot), except at the end of the times.
      bool last = frame == c.frames && c.reason != StopReason::EndOfFrames && c.reason != StopReason::Closed;
      EXPECT_EQ(IsLastFrame(world, c.rules, frame), last) << c.what << " frame " << frame;
    };
    LoopResult r = RunFrames(world, c.rules, hooks);
    EXPECT_EQ(r.frames, c.frames) << c.what;
    EXPECT_EQ(r.reason, c.reason) << c.what;
    EXPECT_EQ(after, c.frames) << c.what;
  }
}

TEST(FrameLoop, EachKindOfRunHasItsDefaultLimit) {
  struct Case {
    const char* what;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    bool screenshot, replaying, window;
    std::optional<int64_t> wantFrames;
    std::optional<double> wantSeconds;
  } cases[] = {
      {"headless", {}, {}, false, false, false, 600, {}},
      {"headless replay: the recording ends it", {}, {}, false, true, false, {}, {}},
      {"window: the player ends it", {}, {}, false, false, true, {}, {}},
      {"screenshot", {}, {}, true, false, true, 30, {}},
      {"screenshot of a replay", {}, {}, true, true, true, 30, {}},
      {"given frames", 42, {}, true, false, false, 42, {}},
      {"given seconds only", {}, 2.5, false, false, false, {}, 2.5},
  };
  for (const Case& c : cases) {
    Options o;
    o.frames = c.frames;
    o.seconds = c.seconds;
    if (c.screenshot) o.screenshot = "shot.png";
    StopRules r = StopRulesFor(o, c.replaying, c.window);
    EXPECT_EQ(r.frames, c.wantFrames) << c.what;
    EXPECT_EQ(r.seconds, c.wantSeconds) << c.what;
  }
}

}  // namespace
}  // namespace fs
