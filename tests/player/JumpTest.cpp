// The plain jump and the dive on the real rig: vertical speeds, forced un-grounding, their sounds
// with the pitch ranges, the animator, the dive boost and the jump button; the jump talent table.
// The element moves, the stomp and the glide: ElementJumpTest.cpp.
#include <gtest/gtest.h>

#include <set>

#include "MotorStage.h"

namespace fs::test {
namespace {

// The clip and pitch the footstep pool's first source was started with (the pool stopped before).
struct Played {
  std::string clip;
  float pitch = 0;
};
Played FirstFootstepSource(const MotorStage& stage) {
  AudioSource* a = stage.PoolSource("Footstep", 1);
  if (!a || !a->isPlaying() || !a->clip) return {};
  return {a->clip->name(), a->pitch};
}

TEST(Jump, ThePlainJumpLeavesTheGroundAtTheJumpForce) {
  MotorStage stage({.sound = true});
  ASSERT_TRUE(stage.Land());
  stage.controller->canMove = false;
  stage.jumps->Jump();
  EXPECT_TRUE(stage.controller->canMove);  // a jump gives the movement back
  EXPECT_FLOAT_EQ(stage.controller->_yVelocity, 40.f);
  EXPECT_FALSE(stage.motor->isStableOnGround());
  EXPECT_TRUE(stage.motor->mustUnground());
  Played sound = FirstFootstepSource(stage);
  EXPECT_EQ(sound.clip, "NormalJump");
  EXPECT_GE(sound.pitch, 0.8f);
  EXPECT_LE(sound.pitch, 1.1f);
  // The ground probe does not take the speed back: the rise follows v^2 / 2g.
  float top = 0;
  for (int i = 0; i < 100; ++i) {
    stage.Frames();
    top = std::max(top, stage.position().y);
  }
  EXPECT_NEAR(top, 40.f * 40.f / (2.f * 70.f), 0.5f);
  EXPECT_TRUE(stage.motor->isStableOnGround());
  EXPECT_TRUE(stage.controller->canDive);  // a plain jump never spends the dive
}

TEST(Jump, TheDiveSpendsTheAirMoveAndBoostsForThreeSeconds) {
  MotorStage stage({.sound = true});
  ASSERT_TRUE(stage.Land());
  stage.jumps->Jump();
  stage.Frames(10);
  stage.StopPool("Footstep");
  const float now = Time::time();
  stage.jumps->SecondJump();
  PlayerControllerTPS* p = stage.controller;
  EXPECT_FALSE(p->canDive);
  EXPECT_FALSE(stage.jumpButton->interactable);
  EXPECT_FLOAT_EQ(p->_yVelocity, 30.f);
  EXPECT_FLOAT_EQ(p->diveBoostEndTime, now + 3.f);
  EXPECT_FLOAT_EQ(stage.animator->speed(), 1.5f);
  Played sound = FirstFootstepSource(stage);
  EXPECT_EQ(sound.clip, "NormalJump");
  EXPECT_GE(sound.pitch, 1.2f);
  EXPECT_LE(sound.pitch, 1.5f);
  stage.Frames();
  EXPECT_EQ(stage.animator->currentStateName(), "Dive");
}

TEST(Jump, TheSoundPitchesCoverTheirRanges) {
  MotorStage stage({.sound = true});
  float low = 10, high = 0;
  for (int i = 0; i < 60; ++i) {
    stage.StopPool("Footstep");
    stage.jumps->BaseJump();
    float pitch = FirstFootstepSource(stage).pitch;
    low = std::min(low, pitch);
    high = std::max(high, pitch);
  }
  EXPECT_GE(low, 0.8f);
  EXPECT_LT(low, 0.85f);
  EXPECT_LE(high, 1.1f);
  EXPECT_GT(high, 1.05f);
}

TEST(Jump, TheJumpTalentTableIsCumulativeSoARestartGivesWhatBuyingGave) {
  struct Case {
    int level;
    float speedStomp, baseJumpForce;
    bool canExplode;
  };
  // The highest listed level at or below the stored one; below 2 (and negative) nothing changes.
  const Case table[] = {
      {-3, 0, 40, false},  {0, 0, 40, false},   {1, 0, 40, false},   {2, 50, 40, false},  {3, 50, 40, false},
      {4, 50, 40, false},  {5, 50, 60, false},  {6, 50, 60, false},  {7, 100, 60, false}, {8, 100, 60, false},
      {9, 100, 60, false}, {10, 100, 60, true}, {11, 100, 60, true},
  };
  // A restart at each level.
  for (const Case& c : table) {
    MotorStage stage({.jumpTalent = c.level});
    stage.Frames();  // the talent is applied when the jumps first activate
    EXPECT_FLOAT_EQ(stage.jumps->speedStomp, c.speedStomp) << "JumpTalent " << c.level;
    EXPECT_FLOAT_EQ(stage.jumps->baseJumpForce, c.baseJumpForce) << "JumpTalent " << c.level;
    EXPECT_EQ(stage.jumps->_canExplode, c.canExplode) << "JumpTalent " << c.level;
  }
  // Buying the levels one by one in one run gives the same values at every level.
  MotorStage stage;
  stage.Frames();
  for (const Case& c : table) {
    if (c.level < 1) continue;
    stage.data->SetInt("JumpTalent", c.level);
    stage.jumps->InitJumpTalent();
    EXPECT_FLOAT_EQ(stage.jumps->speedStomp, c.speedStomp) << "bought " << c.level;
    EXPECT_FLOAT_EQ(stage.jumps->baseJumpForce, c.baseJumpForce) << "bought " << c.level;
    EXPECT_EQ(stage.jumps->_canExplode, c.canExplode) << "bought " << c.level;
  }
  // The stronger talent jump is the jump itself.
  ASSERT_TRUE(stage.Land());
  stage.controller->OnJumpInput();
  EXPECT_FLOAT_EQ(stage.controller->_yVelocity, 60.f);
}

TEST(Jump, MissingPartsAreSkipped) {
  // A jump manager on an object without a controller does nothing and does not crash.
  World world;
  auto* jumps = world.CreateObject("Lonely")->AddComponent<JumpManager>();
  world.Step(0.02f);
  jumps->Jump();
  jumps->SecondJump();
  jumps->BaseJump();
  jumps->BaseSecondJump();
  jumps->InitJumpTalent();
  EXPECT_FLOAT_EQ(jumps->baseJumpForce, 40.f);
}

}  // namespace
}  // namespace fs::test
