// The behaviour states and the detection volume on the game's bandit and player: noticing and
// losing the player, the order of the list, the cast cadence in range, a stun eating a turn, the
// patrol loop and gone patrol points, and the loot of a death.
#include <gtest/gtest.h>

#include <map>

#include "enemies/AiAbilitySO.h"
#include "enemies/CheckLock.h"
#include "enemies/DeathBehaviour.h"
#include "enemies/EnemyStage.h"
#include "enemies/EnemyUnit.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Random.h"
#include "platform/ui/Button.h"
#include "player/ButtonManagerTPS.h"

namespace fs {
namespace {

bool LockShown() { return ButtonManagerTPS::Instance->bLock->gameObject().activeSelf(); }

// Counts its casts instead of swinging.
class CountingAbility : public AiAbilitySO {
 public:
  int casts = 0;
  void UseAbility(Transform&) override { ++casts; }
};

TEST(EnemyBehaviour, TheVolumeSetsAndClearsTargetsInOrderOfEntry) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  CheckLock* lock = stage.player()->checkLock.Get();
  ASSERT_TRUE(lock);
  EnemyUnit* far = stage.Spawn("EN_Bandit", {0, 0, 60}, Stand, 180);
  EnemyUnit* near = stage.Spawn("EN_Bandit", {0, 0, -60}, Stand);
  EXPECT_FALSE(far->target);
  EXPECT_FALSE(LockShown());
  // The far one comes in first, then the near one: the list keeps that order.
  far->transform().SetPosition({0, 0, 20});
  stage.Play(0.05f);
  near->transform().SetPosition({0, 0, -8});
  stage.Play(0.05f);
  EXPECT_EQ(lock->EnemiesInRange(), (std::vector<Enemy*>{far, near}));
  EXPECT_EQ(far->target.Get(), &stage.player()->transform());
  EXPECT_EQ(lock->ClosestEnemy({0, 0, 0}), near);
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(far->enemyState, EnemyState::Chase);
  // Out again: no target, back to its post.
  far->transform().SetPosition({0, 0, 70});
  near->transform().SetPosition({0, 0, -70});
  stage.Play(0.05f);
  EXPECT_FALSE(far->target);
  EXPECT_TRUE(lock->EnemiesInRange().empty());
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(far->enemyState, EnemyState::Sleep);
  stage.Play(5.f);
  EXPECT_NEAR(Math::Distance(far->transform().position() * Vector3(1, 0, 1), {0, 0, 60}), 0.f, 0.4f);
}

TEST(EnemyBehaviour, AnEnemyThatDiesOrGoesLeavesTheVolumeAndTheShieldComesBack) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  CheckLock* lock = stage.player()->checkLock.Get();
  EnemyUnit* a = stage.Spawn("EN_Bandit", {5, 0, 10}, Stand);
  EnemyUnit* b = stage.Spawn("EN_Bandit", {-5, 0, 10}, Stand);
  stage.Play(0.05f);
  ASSERT_EQ(lock->EnemiesInRange().size(), 2u);
  stage.player()->currentShieldHP = 1;
  lock->canShield = true;
  a->TakeDamage(100);
  EXPECT_EQ(lock->EnemiesInRange(), (std::vector<Enemy*>{b}));
  EXPECT_FALSE(a->target);
  // A death may slow time for a moment (a draw decides); the refill below counts game time.
  stage.Play(0.5f);
  stage.world.Destroy(&b->gameObject());  // gone without leaving (a map change)
  stage.Play(0.05f);
  EXPECT_TRUE(lock->EnemiesInRange().empty());
  EXPECT_FALSE(LockShown());
  stage.Play(4.8f);
  EXPECT_FLOAT_EQ(stage.player()->currentShieldHP, 1);
  stage.Play(0.3f);
  EXPECT_FLOAT_EQ(stage.player()->currentShieldHP, 3);
}

TEST(EnemyBehaviour, InRangeTheFirstCastComesAfterTheCooldownThenEveryAttackRate) {
  EnemyStage stage;
  CountingAbility ability;
  stage.PlacePlayer({0, 0, 0});
  EnemyUnit* unit = stage.Spawn(
      "EN_Bandit", {0, 0, 2.5f},
      [&](EnemyUnit& u) {
        Stand(u);
        u.attackRate = 3;
        u.gameObject().GetComponent<FightBehaviour>()->abilities = {Ref<AiAbilitySO>(&ability)};
      },
      180);
  stage.Play(0.1f);
  ASSERT_EQ(unit->enemyState, EnemyState::Attack);
  // Frozen in place so that nothing but the cadence is measured.
  unit->rb->SetKinematic(true);
  stage.motor()->SetEnabled(false);
  stage.Play(1.8f);
  EXPECT_EQ(ability.casts, 0);
  stage.Play(0.2f);
  EXPECT_EQ(ability.casts, 1);
  stage.Play(2.9f);
  EXPECT_EQ(ability.casts, 1);
  stage.Play(0.2f);
  EXPECT_EQ(ability.casts, 2);
  // A stun across the next turn eats it, and the next cast waits a full attackRate.
  unit->SetThundered(3.2f);
  stage.Play(2.95f);
  EXPECT_EQ(ability.casts, 2);
  stage.Play(2.9f);
  EXPECT_EQ(ability.casts, 2);
  stage.Play(0.2f);
  EXPECT_EQ(ability.casts, 3);
  // Out of range: chasing again; the cooldown does not run there.
  stage.PlacePlayer({0, 0, -6});
  stage.Play(0.1f);
  EXPECT_EQ(unit->enemyState, EnemyState::Chase);
  EXPECT_FALSE(unit->fightBehaviour->targetIsInRange);
}

TEST(EnemyBehaviour, APatrolLoopsOverItsPointsAndStandsWhenTheyAreGone) {
  EnemyStage stage;
  Random::InitState(7);
  EnemyUnit* unit = stage.Spawn("EN_Bandit", {-22, 0, 40});
  RoamBehaviour* roam = unit->roamState.Get();
  stage.Play(1.f);
  ASSERT_TRUE(roam->canRoam);
  // The template's points: P1 (4, 0, 0), P2 (4, 0, 4), P3 (0, 0, 4) from the post.
  const Vector3 post{-22, 0, 40};
  const Vector3 points[] = {post + Vector3(4, 0, 0), post + Vector3(4, 0, 4), post + Vector3(0, 0, 4)};
  std::vector<int> visits;
  for (int frame = 0; frame < 60 * 40 && visits.size() < 5; ++frame) {
    stage.Play(1.f / 60.f);
    Vector3 at = unit->transform().position();
    for (int i = 0; i < 3; ++i)
      if (Math::Distance(at * Vector3(1, 0, 1), points[i]) < 0.1f && (visits.empty() || visits.back() != i))
        visits.push_back(i);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
  // The points go (a reload of the map's trash): the unit walks back to its post and stands.
  stage.game()->ClearTrash();
  stage.Play(3.f);
  EXPECT_FALSE(roam->canRoam);
  EXPECT_NEAR(Math::Distance(unit->transform().position() * Vector3(1, 0, 1), post), 0.f, 0.4f);
  Vector3 still = unit->transform().position();
  stage.Play(9.f);
  EXPECT_NEAR(Math::Distance(unit->transform().position(), still), 0.f, 0.05f);
}

TEST(EnemyBehaviour, EveryDeathDropsOneOrbAFewCoinsAndSometimesAMaterial) {
  EnemyStage stage;
  Random::InitState(11);
  EnemyUnit* unit = stage.Spawn("EN_Bandit", {-22, 0, 40}, Stand);
  DeathBehaviour* death = unit->deathState.Get();
  const int kDeaths = 600;
  int heals = 0, materials = 0, coinTotal = 0;
  std::map<int, int> coinCounts;
  for (int i = 0; i < kDeaths; ++i) {
    death->DropLoots(*unit);
    int orbs = 0, healOrbs = 0, coins = 0, other = 0;
    for (const std::string& name : death->lastLoot) {
      if (name == "OrbXP")
        ++orbs;
      else if (name == "OrbHeal")
        ++healOrbs;
      else if (name == "MiniCoin" || name == "MediumCoin" || name == "BigCoin")
        ++coins;
      else
        ++other;
    }
    ASSERT_EQ(orbs, 1);
    ASSERT_LE(healOrbs, 1);
    ASSERT_LE(coins, 3);
    ASSERT_LE(other, 1);
    EXPECT_EQ(death->lastLoot.front(), "OrbXP");
    heals += healOrbs;
    materials += other;
    coinTotal += coins;
    ++coinCounts[coins];
    if (healOrbs) {
      EXPECT_TRUE(death->lastHeal == 1 || death->lastHeal == 2);
    }
    stage.game()->ClearTrash();
  }
  // 2 in 7 heal; 1 in 3 rolls the table, whose empty entry weighs 80 of 200; 0 to 3 coins evenly.
  EXPECT_NEAR(heals / double(kDeaths), 2.0 / 7.0, 0.05);
  EXPECT_NEAR(materials / double(kDeaths), 1.0 / 3.0 * 120.0 / 200.0, 0.05);
  EXPECT_NEAR(coinTotal / double(kDeaths), 1.5, 0.15);
  EXPECT_EQ(coinCounts.size(), 4u);
}

// The tests of a binary run in one process and share the game's generator: a death in a stage drops
// the same loot, at the same places, whatever was drawn before the stage was made.
TEST(EnemyBehaviour, AStagePlaysTheSameWhateverEarlierTestsDrew) {
  struct Drop {
    std::vector<std::string> names;
    std::vector<Vector3> places;
  };
  std::vector<Drop> drops;
  for (int drawnBefore : {0, 1, 2, 7}) {
    for (int i = 0; i < drawnBefore; ++i) Random::NextUInt();
    EnemyStage stage;
    EnemyUnit* unit = stage.Spawn("EN_Bandit", {-22, 0, 40}, Stand);
    unit->TakeDamage(1000);
    stage.Play(2.f);
    Drop d;
    d.names = unit->deathState->lastLoot;
    Transform* trash = stage.game()->trash.Get();
    for (int i = 0; i < trash->childCount(); ++i) d.places.push_back(trash->GetChild(i)->position());
    ASSERT_FALSE(d.names.empty());
    drops.push_back(d);
  }
  for (size_t i = 1; i < drops.size(); ++i) {
    EXPECT_EQ(drops[i].names, drops[0].names) << "after other draws, run " << i;
    EXPECT_EQ(drops[i].places, drops[0].places) << "after other draws, run " << i;
  }
}

}  // namespace
}  // namespace fs
