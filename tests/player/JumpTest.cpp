// The plain jump and the dive on the real rig: vertical speeds, forced un-grounding, their sounds
// with the pitch ranges, the animator, the dive boost and the jump button; the element dispatch
// (every element uses the plain moves until the element moves arrive); the jump talent table.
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

TEST(Jump, EveryElementJumpsAndDivesPlainlyForNow) {
  for (ElementType e : {ElementType::none, ElementType::fire, ElementType::wind, ElementType::water,
                        ElementType::thunder, ElementType::frost}) {
    MotorStage stage;
    ASSERT_TRUE(stage.Land());
    stage.player->GetComponent<ElementManager>()->currentElementType = e;
    stage.controller->OnJumpInput();
    EXPECT_FLOAT_EQ(stage.controller->_yVelocity, 40.f) << static_cast<int>(e);
    stage.Frames(5);
    stage.controller->OnJumpInput();
    EXPECT_FLOAT_EQ(stage.controller->_yVelocity, 30.f) << static_cast<int>(e);
    EXPECT_FALSE(stage.controller->canDive) << static_cast<int>(e);
  }
}

TEST(Jump, TheJumpTalentChangesOnlyItsExactLevels) {
  struct Case {
    int level;
    float speedStomp, baseJumpForce;
    bool canExplode;
  };
  // From a fresh start: the rig's designer jump force 40, no stomp speed.
  const Case fresh[] = {
      {0, 0, 40, false},   {1, 0, 40, false},  {2, 50, 40, false},  {3, 0, 40, false}, {4, 0, 40, false},
      {5, 50, 60, false},  {6, 0, 40, false},  {7, 100, 60, false}, {8, 0, 40, false}, {9, 0, 40, false},
      {10, 100, 60, true}, {11, 0, 40, false}, {-3, 0, 40, false},
  };
  for (const Case& c : fresh) {
    MotorStage stage({.jumpTalent = c.level});
    stage.Frames();  // the talent is applied when the jumps first activate
    EXPECT_FLOAT_EQ(stage.jumps->speedStomp, c.speedStomp) << "JumpTalent " << c.level;
    EXPECT_FLOAT_EQ(stage.jumps->baseJumpForce, c.baseJumpForce) << "JumpTalent " << c.level;
    EXPECT_EQ(stage.jumps->_canExplode, c.canExplode) << "JumpTalent " << c.level;
  }
  // Purchases in one run: a level the table skips keeps what the previous one gave.
  MotorStage stage;
  stage.Frames();
  for (int level : {1, 2, 3}) {
    stage.data->SetInt("JumpTalent", level);
    stage.jumps->InitJumpTalent();
  }
  EXPECT_FLOAT_EQ(stage.jumps->speedStomp, 50.f);
  EXPECT_FLOAT_EQ(stage.jumps->baseJumpForce, 40.f);
  for (int level : {4, 5, 6}) {
    stage.data->SetInt("JumpTalent", level);
    stage.jumps->InitJumpTalent();
  }
  EXPECT_FLOAT_EQ(stage.jumps->speedStomp, 50.f);
  EXPECT_FLOAT_EQ(stage.jumps->baseJumpForce, 60.f);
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
