// Delayed calls: never inside the call, owned by a component, counted in game or real time.
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "support/Stepping.h"

namespace fs {
namespace {

// Schedules lambdas through Component::Invoke and steps a World by hand, so that each test knows
// exactly which frame a call runs in. The calls leave their mark in local counters and strings
// captured by reference. World's scheduler holds them until their time comes or their owner is
// deactivated, destroyed or cancelled.
struct DelayedCalls : ::testing::Test {
  World world;
  // Belongs to world, which must be declared first because this initialiser uses it.
  Component* owner = world.CreateObject("Owner")->AddComponent<Component>();
};

TEST_F(DelayedCalls, DelayZeroRunsInALaterFrameNeverInsideTheCall) {
  int runs = 0;
  owner->Invoke(0.f, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  world.Step(1.f / 60.f);
  EXPECT_EQ(runs, 1);

  // Made during a frame's delayed calls: waits for the next frame as well.
  owner->Invoke(0.f, [&] { owner->Invoke(0.f, [&] { runs += 10; }); });
  // Runs the outer call, which only schedules the inner one, so runs stays at 1 until the next
  // step.
  world.Step(1.f / 60.f);
  EXPECT_EQ(runs, 1);
  world.Step(1.f / 60.f);
  EXPECT_EQ(runs, 11);
  world.Step(1.f / 60.f);
  EXPECT_EQ(runs, 11);
}

TEST_F(DelayedCalls, OwnerDeactivatedOrDestroyedBeforeTheTimeNeverRuns) {
  int runs = 0;
  owner->Invoke(0.5f, [&] { ++runs; });
  world.Step(0.1f);
  owner->gameObject().SetActive(false);
  owner->gameObject().SetActive(true);  // back before the time is up: still cancelled
  // Two seconds in all, well past the 0.5 s delay, so a call that had merely been postponed would
  // show up.
  StepFrames(world, 20, 0.1f);
  EXPECT_EQ(runs, 0);

  owner->Invoke(0.5f, [&] { ++runs; });
  world.Destroy(&owner->gameObject());
  StepFrames(world, 20, 0.1f);
  EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCalls, CancellingAComponentsCallsLeavesOthers) {
  Component* other = world.CreateObject("Other")->AddComponent<Component>();
  std::string ran;
  owner->Invoke(0.1f, [&] { ran += "owner"; });
  other->Invoke(0.1f, [&] { ran += "other"; });
  world.scheduler().CancelOwnedBy(owner);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(ran, "other");
}

TEST_F(DelayedCalls, OwnerThatIsInactiveCannotSchedule) {
  Log::Capture log;
  owner->gameObject().SetActive(false);
  int runs = 0;
  // Refused with a warning rather than kept, so activating the owner afterwards does not bring it
  // back.
  owner->Invoke(0.f, [&] { ++runs; });
  owner->gameObject().SetActive(true);
  world.Step(0.1f);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
}

TEST_F(DelayedCalls, GameTimeStretchesUnderSlowMotionRealTimeDoesNot) {
  world.clock().timeScale = 0.2f;
  int gameFrame = 0, realFrame = 0;
  // Each frame adds 0.02 * 0.2 = 0.004 s of game time, so 1 s takes 250 frames. The call below
  // passes true to count real time and needs 1 / 0.02 = 50.
  owner->Invoke(1.f, [&] { gameFrame = static_cast<int>(world.clock().frameCount); });
  owner->Invoke(1.f, [&] { realFrame = static_cast<int>(world.clock().frameCount); }, true);
  StepFrames(world, 300, 0.02f);  // 6 s of real time
  EXPECT_EQ(gameFrame, 250);      // 5 s of real time
  EXPECT_EQ(realFrame, 50);
}

TEST_F(DelayedCalls, DueCallsRunInOrderOfTimeThenOfScheduling) {
  std::string order;
  // Scheduled first but due last. The two calls at 0.1 s tie, and the earlier scheduled one goes
  // first.
  owner->Invoke(0.3f, [&] { order += "c"; });
  owner->Invoke(0.1f, [&] { order += "a"; });
  owner->Invoke(0.1f, [&] { order += "b"; });
  world.Step(0.1f);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(order, "abc");
}

}  // namespace
}  // namespace fs
