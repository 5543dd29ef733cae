// The target lock and the auto attacker on the game's player: the choice among several enemies, the
// hop when the target dies, the end when none is left, and the auto attacker's countdown.
#include <gtest/gtest.h>

#include "combat/AutoAttacker.h"
#include "combat/CaptureLockIndicator.h"
#include "combat/CombatStage.h"
#include "core/LabelManager.h"
#include "enemies/CheckLock.h"
#include "platform/animation/Animator.h"
#include "player/CamTPS.h"

namespace fs {
namespace {

Enemy* Locked(CombatStage& stage) { return stage.battle()->LockedEnemy(); }

TEST(Lock, NothingInRangeLocksNothing) {
  CombatStage stage;
  stage.battle()->OnLockButtonPressed();
  EXPECT_FALSE(stage.battle()->isInLockMode);
  EXPECT_FALSE(stage.battle()->lockedTarget);
  EXPECT_EQ(stage.player()->animator()->GetInt("StrafeDirection"), 0);
}

TEST(Lock, TheNearestIsLockedTiesGoToTheFirstInRangeAndTheLockHopsWhenItDies) {
  CombatStage stage;
  // A death may slow time (a draw decides): the steps below count game time.
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  Vector3 at = stage.playerPosition();
  EnemyUnit* far = stage.StillBandit(at + Vector3(0, 0, 9));
  stage.Play(0.1f);
  EnemyUnit* nearA = stage.StillBandit(at + Vector3(5, 0, 0));
  stage.Play(0.1f);
  EnemyUnit* nearB = stage.StillBandit(at + Vector3(-5, 0, 0));  // as near as A, in range after it
  stage.Play(0.1f);
  ASSERT_EQ(stage.player()->checkLock->EnemiesInRange().size(), 3u);

  stage.battle()->OnLockButtonPressed();
  EXPECT_TRUE(stage.battle()->isInLockMode);
  EXPECT_EQ(Locked(stage), nearA);
  LabelManager* labels = LabelManager::Instance.Get();
  ASSERT_TRUE(labels && labels->captureLockIndicator);
  EXPECT_EQ(labels->captureLockIndicator->target.Get(), &nearA->transform());

  // The target dies: the lock moves on by itself to the nearest one left.
  nearA->TakeDamage(1000);
  stage.Play(0.05f);
  EXPECT_EQ(Locked(stage), nearB);
  EXPECT_EQ(labels->captureLockIndicator->target.Get(), &nearB->transform());
  nearB->TakeDamage(1000);
  stage.Play(0.05f);
  EXPECT_EQ(Locked(stage), far);
  // The last one dies: no lock, no indicator.
  far->TakeDamage(1000);
  stage.Play(0.05f);
  EXPECT_FALSE(stage.battle()->isInLockMode);
  EXPECT_FALSE(stage.battle()->lockedTarget);
  EXPECT_FALSE(labels->captureLockIndicator->target);
  EXPECT_EQ(stage.player()->animator()->GetInt("StrafeDirection"), 0);
}

TEST(Lock, PressingAgainUnlocksAndAGoneTargetEndsTheLock) {
  CombatStage stage;
  EnemyUnit* bandit = stage.StillBandit(stage.playerPosition() + Vector3(0, 0, 6));
  stage.Play(0.1f);
  stage.battle()->OnLockButtonPressed();
  ASSERT_EQ(Locked(stage), bandit);
  stage.battle()->OnLockButtonPressed();
  EXPECT_FALSE(stage.battle()->isInLockMode);
  stage.battle()->OnLockButtonPressed();
  ASSERT_EQ(Locked(stage), bandit);
  stage.world.Destroy(&bandit->gameObject());
  stage.Play(0.05f);
  EXPECT_FALSE(stage.battle()->isInLockMode);
  EXPECT_FALSE(stage.battle()->lockedTarget);
}

TEST(AutoAttack, ItAttacksAtOnceThenOncePerRateAndFasterWithMoreEnemiesInside) {
  struct Row {
    int enemies;
    int atLeast, atMost;  // attacks within 1.5 s of the first enemy coming in
  };
  // One enemy: at once, then every 0.6 s. Two: each one also counts down, and each entry attacks.
  const Row rows[] = {{1, 3, 3}, {2, 5, 7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.enemies);
    CombatStage stage;
    AutoAttacker* auto_ = stage.player()->gameObject().GetComponentInChildren<AutoAttacker>(true);
    ASSERT_TRUE(auto_);
    EXPECT_FALSE(auto_->gameObject().activeSelf());  // it switched itself off
    auto_->attackRate = 0.6f;
    auto_->gameObject().SetActive(true);
    stage.Play(0.1f);
    EXPECT_FALSE(stage.weapons()->_comboLaunch);  // nothing inside: no attack
    // An attack restarts the countdown: every rise of it is one attack.
    int attacks = 0;
    float last = auto_->cdAttack;
    auto sample = [&] {
      if (auto_->cdAttack > last) ++attacks;
      last = auto_->cdAttack;
    };
    for (int i = 0; i < row.enemies; ++i) {
      EnemyUnit* e = stage.StillBandit(stage.Ahead(1.5f) + Vector3(0.7f * static_cast<float>(i), 0, 0));
      e->SetInvincible(100, true);  // stays inside, alive, however often it is struck
      sample();
    }
    for (int f = 0; f < 90; ++f) {
      stage.Play(1.f / 60.f);
      sample();
    }
    EXPECT_GE(attacks, row.atLeast);
    EXPECT_LE(attacks, row.atMost);
  }
}

}  // namespace
}  // namespace fs
