// The wind pieces of "Gate of Winds" on the game's own content: a glide from a run-up crosses the
// chasm, the up-current beside the high ledge lifts a glider above it, and the forward current
// carries the player across to its goal.
#include <gtest/gtest.h>

#include "world/GateOfWindsStage.h"

namespace fs {
namespace {

TEST(GateOfWinds, AGlideFromARunUpCrossesTheChasm) {
  GateOfWindsStage run;
  ASSERT_EQ(run.game()->currentZone, "ImperialRoad");
  // The chasm lies across x -40..-12 between z 14 and 24; the run-up starts on the near side.
  run.Place({-34.f, 0.5f, -2.f}, 0.f);
  ASSERT_TRUE(run.Landed());
  run.Wind();
  run.Stick({0.f, 1.f});
  for (int i = 0; i < 600 && run.at().z < 12.f; ++i) run.Play(1.f / 60.f);
  run.controller()->OnJumpInput();
  run.Play(0.2f);
  run.controller()->OnJumpInput();  // the glide
  run.Play(0.6f);
  EXPECT_TRUE(run.jumps()->_windJump);
  // Over the far side the stick lets go: the glide sinks onto the ground beyond the chasm.
  for (int i = 0; i < 300 && run.at().z < 30.f; ++i) run.Play(1.f / 60.f);
  run.Stick({0.f, 0.f});
  ASSERT_TRUE(run.Landed());
  EXPECT_GT(run.at().z, 24.f);  // the far side
  EXPECT_NEAR(run.at().y, 0.f, 0.5f);
  run.Play(0.05f);
  EXPECT_FALSE(run.jumps()->_windJump);  // landing ends the glide
}

TEST(GateOfWinds, TheUpCurrentLiftsAGliderAboveTheHighLedge) {
  GateOfWindsStage run;
  // The current stands at (22, 20), beside the ledge (x 26..40, top 8).
  run.Place({22.f, 0.5f, 14.f}, 0.f);
  ASSERT_TRUE(run.Landed());
  run.Wind();
  run.controller()->OnJumpInput();
  run.Play(0.1f);
  run.controller()->OnJumpInput();
  run.Play(0.55f);
  ASSERT_TRUE(run.jumps()->_windJump);
  run.Stick({0.f, 1.f});  // into the column
  run.Play(0.15f);
  run.Stick({0.f, 0.f});
  float top = 0.f;
  for (int i = 0; i < 120; ++i) {
    run.Play(1.f / 60.f);
    top = std::max(top, run.at().y);
  }
  EXPECT_GT(top, 30.f);  // far above the ledge's top at 8
  // Gliding over the ledge, then a stomp straight down onto it.
  run.Stick({1.f, 0.f});
  for (int i = 0; i < 300 && run.at().x < 32.f; ++i) run.Play(1.f / 60.f);
  run.Stick({0.f, 0.f});
  run.player()->battleManager->Attack();  // the attack button in the air
  EXPECT_TRUE(run.jumps()->_stomp);
  ASSERT_TRUE(run.Landed());
  EXPECT_GT(run.at().x, 26.f);
  EXPECT_NEAR(run.at().y, 8.f, 0.5f);
}

TEST(GateOfWinds, TheForwardCurrentCarriesThePlayerAcrossToItsGoal) {
  GateOfWindsStage run;
  // The current at (-24, 8) sends the player to its goal 24 ahead, on the far side of the chasm.
  run.Place({-24.f, 0.5f, 2.f}, 0.f);
  ASSERT_TRUE(run.Landed());
  run.Stick({0.f, 1.f});
  run.Play(1.f);
  run.Stick({0.f, 0.f});
  EXPECT_FALSE(run.controller()->canMove);  // riding
  run.Play(2.f);
  EXPECT_TRUE(run.controller()->canMove);
  ASSERT_TRUE(run.Landed());
  EXPECT_NEAR(run.at().z, 32.f, 1.f);
  EXPECT_NEAR(run.at().x, -24.f, 1.f);
  EXPECT_NEAR(run.at().y, 0.f, 0.5f);
}

}  // namespace
}  // namespace fs
