// The enemy intake on the game's bandit: zone scaling, damage while stunned, invincibility, what a
// dead enemy ignores, overlapping stuns, the knock-back and its direction, water death, and the way
// back out of the water for an enemy without it.
#include <gtest/gtest.h>

#include "combat/TriggerDamageApply.h"
#include "core/Portal.h"
#include "enemies/CheckLock.h"
#include "enemies/DeathBehaviour.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyStage.h"
#include "enemies/EnemyUnit.h"
#include "enemies/FightBehaviour.h"
#include "enemies/HealthBar.h"
#include "enemies/RoamBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CamTPS.h"

namespace fs {
namespace {

// On the first road's ground by its left wall, out of the reach of the player's detection (the
// player stands at the fresh start, z 15), also at z 0, 20 and 40: nobody notices anybody.
const Vector3 kAside{-28.f, 0.f, 36.f};

TEST(EnemyCore, ZoneScalesHealthAndSpeedAndTheOrbCarriesTheScaledHealth) {
  struct Row {
    const char* zone;
    float health, speed;
  };
  // The bandit: designer health 40 for this table, speed 3.
  const Row rows[] = {
      {"ImperialRoad", 40, 3}, {"Islands", 80, 3.75f}, {"Clouds", 120, 4.5f}, {"IceLands", 80, 6}, {"Hub", 40, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.zone);
    EnemyStage stage;
    stage.game()->currentZone = row.zone;
    EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, [](EnemyUnit& u) { u.health = 40; });
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(unit->_baseHealth, row.health);
    EXPECT_FLOAT_EQ(unit->health, row.health);
    EXPECT_FLOAT_EQ(unit->speed, row.speed);
    unit->TakeDamage(1000);
    EXPECT_FALSE(unit->isAlive);
    EXPECT_FLOAT_EQ(unit->deathState->lastXp, row.health);
    ASSERT_FALSE(unit->deathState->lastLoot.empty());
    EXPECT_EQ(unit->deathState->lastLoot.front(), "OrbXP");
  }
}

TEST(EnemyCore, AHitOnAStunnedEnemyCountsDoubleAndEndsTheStun) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside);
  ASSERT_FLOAT_EQ(unit->health, 16);
  unit->SetThundered(3);
  EXPECT_TRUE(unit->stun);
  EXPECT_FALSE(unit->isActivated);
  EXPECT_FALSE(unit->rb->useGravity());
  EXPECT_TRUE(unit->_stunStar);
  unit->TakeDamage(5);
  EXPECT_FLOAT_EQ(unit->health, 6);
  EXPECT_FALSE(unit->stun);
  EXPECT_TRUE(unit->isActivated);
  EXPECT_TRUE(unit->rb->useGravity());
  // A thunder hit is damage then stun: the stun comes back.
  unit->SetThundered(3);
  EXPECT_TRUE(unit->stun);
}

TEST(EnemyCore, AnEarlierStunEndEndsALaterStun) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside);
  unit->TakeDamage(1);
  unit->SetThundered(3);
  stage.Play(1.f);
  unit->TakeDamage(1);  // doubled, ends the first stun
  unit->SetThundered(3);
  EXPECT_FLOAT_EQ(unit->health, 16 - 1 - 2);
  stage.Play(1.9f);
  EXPECT_TRUE(unit->stun);
  stage.Play(0.2f);  // 3 s after the first hit: its end fires and ends the second stun
  EXPECT_FALSE(unit->stun);
  EXPECT_TRUE(unit->isActivated);
}

TEST(EnemyCore, InvincibilityIgnoresOnlyDamageAndKeepsTheLongerTime) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside);
  unit->SetInvincible(5, false);
  unit->SetInvincible(2, false);
  EXPECT_FLOAT_EQ(unit->_invincibilityTimer, 5);
  unit->TakeDamage(10);
  EXPECT_FLOAT_EQ(unit->health, 16);
  unit->SetThundered(1);
  EXPECT_TRUE(unit->stun);
  unit->Eject({1, 0, 0}, 5, 2);
  EXPECT_FALSE(unit->isActivated);
  unit->SetInvincible(2, true);
  EXPECT_FLOAT_EQ(unit->_invincibilityTimer, 2);
  stage.Play(2.1f);
  EXPECT_FALSE(unit->isInvincible);
  unit->TakeDamage(10);
  EXPECT_FLOAT_EQ(unit->health, 6);
}

TEST(EnemyCore, ADeadEnemyIgnoresDamageStunFeedbackAndDeathButIsStillThrown) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside);
  int deaths = 0;
  unit->enemyDeath.AddListener([&] { ++deaths; });
  unit->TakeDamage(16);
  ASSERT_FALSE(unit->isAlive);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(unit->tag(), "Player");
  EXPECT_EQ(unit->enemyState, EnemyState::Death);
  unit->TakeDamage(5);
  EXPECT_FLOAT_EQ(unit->health, 0);
  unit->SetThundered(3);
  EXPECT_FALSE(unit->stun);
  Tweens::KillAll(true);
  unit->FeedBackDamage({0, 0, 1}, false);
  int flashes = 0;
  for (MeshRenderer* r : unit->gameObject().GetComponentsInChildren<MeshRenderer>()) flashes += Tweens::Count(r);
  EXPECT_EQ(flashes, 0);
  unit->Die();
  EXPECT_EQ(deaths, 1);
  // The body is kinematic while it sinks; a knock-back on a living one moves it (next test).
  EXPECT_TRUE(unit->rb->isKinematic());
}

TEST(EnemyCore, KnockBackPushesFromThePlayerHorizontallyAndSparesBosses) {
  struct Row {
    Vector3 from, expected;
  };
  // From the detection volume's centre towards the enemy (at kAside), flattened and normalised.
  // Offsets of the volume's centre from the enemy.
  const Row rows[] = {{{-3, 0, -4}, {0.6f, 0, 0.8f}}, {{0, 9, 0}, {0, 0, 0}}, {{10, -3, 0}, {-1, 0, 0}}};
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, Stand);
  stage.Play(0.5f);  // settled on the ground
  for (const Row& row : rows) {
    Vector3 push = unit->PushFrom(unit->transform().position() + row.from);
    EXPECT_NEAR(push.x, row.expected.x, 1e-4f);
    EXPECT_NEAR(push.y, row.expected.y, 1e-4f);
    EXPECT_NEAR(push.z, row.expected.z, 1e-4f);
  }
  unit->Eject({1, 0, 0}, 5, 2);
  EXPECT_FALSE(unit->isActivated);
  stage.Play(0.1f);
  EXPECT_GT(unit->transform().position().x, kAside.x + 0.2f);
  stage.Play(1.5f);
  EXPECT_TRUE(unit->isActivated);
  EXPECT_NEAR(unit->rb->velocity().x, 0.f, 1e-3f);

  // A boss takes no knock-back; an enemy without a fight configuration neither.
  for (bool boss : {true, false}) {
    EnemyUnit* other = stage.Spawn("EN_Bandit", {kAside.x, 0, 20}, Stand);
    stage.Play(0.5f);
    if (boss)
      other->fightBehaviour->enemyType = EnemyType::Boss;
    else
      other->fightBehaviour = {};
    Vector3 before = other->transform().position();
    other->Eject({1, 0, 0}, 5, 2);
    EXPECT_TRUE(other->isActivated);
    stage.Play(0.2f);
    EXPECT_NEAR(other->transform().position().x, before.x, 0.01f);
  }
}

TEST(EnemyCore, AStunningHitThrowsBackOnlyWithTheDamageAnimation) {
  EnemyStage stage;
  for (bool anim : {true, false}) {
    EnemyUnit* unit = stage.Spawn("EN_Bandit", {kAside.x, 0, anim ? 0.f : 20.f},
                                  [anim](EnemyUnit& u) { u.hasTakeDamageAnim = anim; });
    unit->FeedBackDamage({1, 0, 0}, true);
    EXPECT_EQ(unit->isActivated, !anim);
    int flashes = 0;
    for (MeshRenderer* r : unit->gameObject().GetComponentsInChildren<MeshRenderer>()) flashes += Tweens::Count(r) > 0;
    EXPECT_GT(flashes, 10);  // every part of the body flashes red
  }
}

TEST(EnemyCore, HitsInOneFrameShowOneFlashAndALaterHitRestartsIt) {
  // One bandit is hit once per round, the other a dozen times in the same frame (a pack in a cluster
  // of blasts): the player sees the same flash on both, frame by frame, and the same tweens run.
  EnemyStage stage;
  EnemyUnit* once = stage.Spawn("EN_Bandit", {kAside.x, 0, 0.f});
  EnemyUnit* many = stage.Spawn("EN_Bandit", {kAside.x, 0, 20.f});
  auto body = [](EnemyUnit* u) { return u->gameObject().GetComponentsInChildren<MeshRenderer>(); };
  auto running = [&](EnemyUnit* u) {
    int n = 0;
    for (MeshRenderer* r : body(u)) n += Tweens::Count(r);
    return n;
  };
  auto colours = [&](EnemyUnit* u) {
    std::vector<Color> c;
    for (MeshRenderer* r : body(u))
      for (const Material& m : r->materials) c.push_back(m.GetColor("_Color"));
    return c;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    once->FeedBackDamage({1, 0, 0}, false);
    for (int hit = 0; hit < 12; ++hit) many->FeedBackDamage({1, 0, 0}, false);
    ASSERT_GT(running(once), 10);
    EXPECT_EQ(running(many), running(once));
    for (int frame = 0; frame < 6; ++frame) {
      stage.Play(1.f / 60.f);
      std::vector<Color> a = colours(once), b = colours(many);
      ASSERT_EQ(a.size(), b.size());
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i].g, b[i].g);
        EXPECT_FLOAT_EQ(a[i].b, b[i].b);
      }
    }
    // The second round comes mid-flash: both flashes start again from the resting colour.
  }
  stage.Play(0.5f);
  EXPECT_EQ(running(many), 0);
}

TEST(EnemyCore, ABodySinksDissolvesAndIsGoneFourAndAHalfSecondsAfterDeath) {
  EnemyStage stage;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;  // game time = real time
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, Stand);
  stage.Play(0.5f);
  MeshRenderer* torso = nullptr;
  for (MeshRenderer* r : unit->gameObject().GetComponentsInChildren<MeshRenderer>())
    if (r->gameObject().name() == "Torso") torso = r;
  ASSERT_TRUE(torso);
  unit->TakeDamage(100);
  EXPECT_TRUE(unit->rb->isKinematic());
  stage.Play(1.4f);
  EXPECT_NE(torso->materials.front().shader, MaterialShader::Dissolve);
  stage.Play(0.2f);
  EXPECT_EQ(torso->materials.front().shader, MaterialShader::Dissolve);
  stage.Play(1.f);
  float cut = torso->materials.front().cutoff;
  EXPECT_GT(cut, 0.3f);
  EXPECT_LT(cut, 0.5f);  // sin(1 s x 0.4)
  stage.Play(0.5f);
  EXPECT_TRUE(unit->gameObject().GetComponent<CapsuleCollider>()->enabled());
  stage.Play(0.5f);  // 2 s after the dissolve began: colliders off
  EXPECT_FALSE(unit->gameObject().GetComponent<CapsuleCollider>()->enabled());
  EXPECT_TRUE(unit->gameObject().activeSelf());
  stage.Play(1.f);
  EXPECT_FALSE(unit->gameObject().activeSelf());
}

TEST(EnemyCore, AGuardNotYetActivatedCountsAsAliveForItsPortal) {
  EnemyStage stage;
  EnemyUnit* awake = stage.Spawn("EN_Bandit", kAside, Stand);
  // Authored dead, waiting in an inactive pack: Init has not run yet.
  EnemyUnit* waiting = stage.Spawn("EN_Bandit", {kAside.x, 0, 20}, [](EnemyUnit& u) {
    Stand(u);
    u.isAlive = false;
    u.gameObject().SetActive(false);
  });
  Portal* exit = stage.game()->map->portalsPoints[1].Get();
  exit->enemies = {Ref<Enemy>(awake), Ref<Enemy>(waiting)};
  awake->TakeDamage(100);
  EXPECT_TRUE(exit->_isLocked);
  EXPECT_EQ(exit->textToUnlock->text, "1 enemies left");
  waiting->gameObject().SetActive(true);
  stage.Play(0.05f);
  EXPECT_TRUE(waiting->isAlive);  // autoInit
  waiting->TakeDamage(100);
  EXPECT_FALSE(exit->_isLocked);
  // A guard that is gone counts as dead.
  EnemyUnit* gone = stage.Spawn("EN_Bandit", {kAside.x, 0, 40}, Stand);
  stage.world.Destroy(&gone->gameObject());
  exit->enemies = {Ref<Enemy>(gone)};
  exit->CheckEnemiesCleared();
  EXPECT_EQ(exit->textToUnlock->text, "0 enemies left");
}

TEST(EnemyCore, ASwingHurtsThePlayerOnceAndNeverThroughACorpse) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, Stand);
  TriggerDamageApply* volume = unit->gameObject().GetComponentInChildren<TriggerDamageApply>(true);
  ASSERT_TRUE(volume);
  stage.Play(0.1f);
  EXPECT_FALSE(volume->col->enabled());  // off outside a blow
  // A corpse (re-tagged "Player") inside the volume during a blow: nobody is hurt.
  EnemyUnit* corpse = stage.Spawn("EN_Bandit", unit->transform().position() + Vector3(0, 0, 1.3f), Stand);
  corpse->TakeDamage(100);
  ASSERT_EQ(corpse->tag(), "Player");
  float health = stage.PlayerHealth();
  volume->ActivateCollider();
  stage.Play(0.1f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health);
  EXPECT_TRUE(volume->col->enabled());
  // The player walks in, out and in again during the same blow: one hit.
  stage.PlacePlayer(unit->transform().position() + Vector3(0.6f, 0, 1.3f));
  stage.Play(0.1f);
  stage.PlacePlayer(unit->transform().position() + Vector3(0, 0, 8));
  stage.Play(0.1f);
  stage.PlacePlayer(unit->transform().position() + Vector3(0.6f, 0, 1.3f));
  stage.Play(0.1f);
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health - 1);
  EXPECT_FALSE(volume->col->enabled());
}

TEST(EnemyCore, ABlowUnderWayEndsWhenTheSwingerDies) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, Stand);
  TriggerDamageApply* volume = unit->gameObject().GetComponentInChildren<TriggerDamageApply>(true);
  stage.Play(0.1f);
  volume->ActivateCollider();  // the blow's event came, its end will not
  unit->TakeDamage(100);
  float health = stage.PlayerHealth();
  stage.PlacePlayer(unit->transform().position() + Vector3(0.6f, 0, 1.3f));
  stage.Play(0.2f);
  EXPECT_FALSE(volume->col->enabled());
  EXPECT_FLOAT_EQ(stage.PlayerHealth(), health);
}

TEST(EnemyCore, BarsOfEnemiesWithNoHealthStayEmptyAndLayNoMarks) {
  for (float designer : {0.f, -5.f}) {
    SCOPED_TRACE(designer);
    EnemyStage stage;
    EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, [designer](EnemyUnit& u) {
      Stand(u);
      u.health = designer;
    });
    ASSERT_TRUE(unit->healthBar);
    EXPECT_EQ(unit->healthBar->measureCount(), 0);
    unit->UpdateHealthGUI();
    stage.Play(0.3f);
    EXPECT_FLOAT_EQ(unit->healthBar->directFill->fillAmount, 0.f);
  }
}

// A water volume of the game's water: found by its component's name.
class WaterTP : public Component {};

TEST(EnemyCore, WaterKillsALivingEnemyOnceWithLootAndNotADeadOne) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside);
  int deaths = 0;
  unit->enemyDeath.AddListener([&] { ++deaths; });
  GameObject* water = stage.world.CreateObject("Water");
  water->AddComponent<BoxCollider>()->SetSize({6, 4, 6});
  water->GetComponent<BoxCollider>()->SetTrigger(true);
  water->AddComponent<WaterTP>();
  water->transform().SetPosition({kAside.x, 1, 30});
  ASSERT_EQ(water->GetComponent<WaterTP>()->typeName(), "WaterTP");
  unit->transform().SetPosition({kAside.x, 0.1f, 30});
  stage.Play(0.1f);
  EXPECT_FALSE(unit->isAlive);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(unit->deathState->lastLoot.front(), "OrbXP");
  // The body leaves the water and falls in again: nothing more.
  unit->deathState->lastLoot.clear();
  unit->transform().SetPosition({kAside.x, 0.1f, 45});
  stage.Play(0.1f);
  unit->transform().SetPosition({kAside.x, 0.1f, 30});
  stage.Play(0.1f);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(unit->deathState->lastLoot.empty());
}

// A boss knocked into a pond, or any enemy without water death, fell below the water for ever: it
// never died, and the portal it guarded stayed shut. It comes back to where it stood, upright and
// still, alive, with its health, as often as it falls in.
TEST(EnemyCore, AnEnemyWithoutWaterDeathComesBackFromTheWaterToItsPost) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", kAside, [](EnemyUnit& u) {
    Stand(u);
    u.enableWaterDeath = false;
  });
  ASSERT_TRUE(unit);
  const float health = unit->health;
  GameObject* water = stage.world.CreateObject("Water");
  water->AddComponent<BoxCollider>()->SetSize({6, 4, 6});
  water->GetComponent<BoxCollider>()->SetTrigger(true);
  water->AddComponent<WaterTP>();
  water->transform().SetPosition({kAside.x, -6, 20});
  for (int fall = 0; fall < 2; ++fall) {
    SCOPED_TRACE(fall);
    unit->transform().SetPositionAndRotation({kAside.x, -5.5f, 20}, Math::Euler(70.f, 30.f, 0.f));
    unit->rb->SetVelocity({0, -20, 3});
    stage.Play(0.1f);
    EXPECT_TRUE(unit->isAlive);
    EXPECT_FLOAT_EQ(unit->health, health);
    const Vector3 at = unit->transform().position();
    EXPECT_NEAR(at.x, kAside.x, 0.5f);
    EXPECT_NEAR(at.z, kAside.z, 0.5f);
    EXPECT_GT(at.y, -1.f);
    EXPECT_GT(unit->transform().up().y, 0.99f);
    EXPECT_LT(unit->rb->velocity().y, 5.f);
    EXPECT_GT(unit->rb->velocity().y, -5.f);
  }
}

}  // namespace
}  // namespace fs
