// The ability assets on the game's enemies: every shooting pattern of the configurable projectile
// ability (points, counts, sweeps, directions), the archer's arrows on the player and their cadence,
// the shield, levitation and summoning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Map.h"
#include "elements/ProjectileMover.h"
#include "enemies/AiBossSuperPowerSO.h"
#include "enemies/AiLevitateAbilitySO.h"
#include "enemies/AiProjectileAbilitySO.h"
#include "enemies/AiProjectileV2AbilitySO.h"
#include "enemies/AiShieldAbilitySO.h"
#include "enemies/AiSpawnUnitsAbilitySO.h"
#include "enemies/EnemyStage.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

// Twelve star points 3 units around the caster, the k-th turned 30 k degrees.
void GiveStarPoints(EnemyStage& stage, EnemyUnit& caster) {
  // Any points the enemy came with are dropped first, so that index k in firePointsIndexes means
  // the point at 30 k degrees.
  FightBehaviour* fight = caster.fightBehaviour.Get();
  fight->starFirePoints.clear();
  for (int k = 0; k < 12; ++k) {
    GameObject* p = stage.world.CreateObject("Star" + std::to_string(k));
    // The points are children of the caster with local positions, so they move and turn with it.
    p->transform().SetParent(&caster.transform(), false);
    const float a = 30.f * static_cast<float>(k);
    // Yaw 0 is +z, hence sine for x and cosine for z. For k = 3 the angle is 90 degrees and the
    // point lies at (3, 1.5, 0), on the caster's right and facing outwards.
    p->transform().SetLocalPosition({3.f * std::sin(a * Math::Deg2Rad), 1.5f, 3.f * std::cos(a * Math::Deg2Rad)});
    p->transform().SetLocalRotation(Math::Euler(0.f, a, 0.f));
    fight->starFirePoints.emplace_back(&p->transform());
  }
}

// The projectiles the trash holds, in the order they were created.
std::vector<ProjectileMover*> Shots(EnemyStage& stage) {
  // Passing true counts inactive projectiles as well. Tests compare shots by position in this
  // list, so they depend on its creation order.
  return stage.game()->trash->gameObject().GetComponentsInChildren<ProjectileMover>(true);
}

// An inert projectile (no collider, no speed): what a volley made stays where it was made.
const GameObject* Probe(EnemyStage& stage) {
  // The inactive holder keeps the template itself out of play, while copies made elsewhere are
  // active. The template is not under the trash either, so Shots never counts it.
  GameObject* holder = stage.world.CreateObject("ProbeHolder");
  holder->SetActive(false);
  GameObject* probe = stage.world.CreateObject("Probe");
  probe->transform().SetParent(&holder->transform(), false);
  probe->AddComponent<ProjectileMover>()->speed = 0;
  return probe;
}

// Heading in degrees, 0 along +z and 90 along +x, in the range -180 to 180.
float Yaw(const Vector3& forward) { return std::atan2(forward.x, forward.z) * Math::Rad2Deg; }

// Brings a difference of two headings into -180 to 180, so that equal directions compare as 0. A
// shot read as -180 against an expected 180 differs by -360, which becomes 0.
float WrapDegrees(float d) {
  while (d > 180.f) d -= 360.f;
  while (d < -180.f) d += 360.f;
  return d;
}

// One configuration and what it should produce. The size of yaws is the number of shots in a
// volley, and volleys is the number of volleys expected, which differs from castCount for OneCast:
// castCount 0 there still fires one volley.
struct PatternCase {
  const char* name;
  FirePointType mode;
  MainPointType main;
  FireCount count;
  int castCount;
  float between;
  FireDirectionMode direction;
  std::vector<int> indexes;
  std::vector<float> yaws;  // directions of one volley, in order (degrees)
  int volleys;
};

TEST(EnemyAbility, EveryFireModePointTypeCastCountAndDirectionModeFiresItsPattern) {
  // The twelve star points in index order, written in the range Yaw returns: point 7 at 210
  // degrees appears as -150.
  const std::vector<float> all = {0, 30, 60, 90, 120, 150, 180, -150, -120, -90, -60, -30};
  const std::vector<PatternCase> cases = {
      {"main point",
       FirePointType::Main,
       MainPointType::Main,
       FireCount::OneCast,
       0,
       0,
       FireDirectionMode::DirectCast,
       {},
       {0},
       1},
      {"caster itself, swept (one point: no sweep)",
       FirePointType::Main,
       MainPointType::CasterPos,
       FireCount::OneCast,
       0,
       0,
       FireDirectionMode::CircularCast,
       {},
       {0},
       1},
      {"main point, three volleys",
       FirePointType::Main,
       MainPointType::Main,
       FireCount::MultipleCast,
       3,
       2.f,
       FireDirectionMode::DirectCast,
       {},
       {0},
       3},
      {"selected 0 3 6 9 at once",
       FirePointType::Selected,
       MainPointType::Main,
       FireCount::OneCast,
       0,
       0,
       FireDirectionMode::DirectCast,
       {0, 3, 6, 9},
       {0, 90, 180, -90},
       1},
      {"selected with repeats and a bad index, swept",
       FirePointType::Selected,
       MainPointType::Main,
       FireCount::OneCast,
       0,
       0,
       FireDirectionMode::CircularCast,
       {2, 2, 40, 1},
       {60, 60, 30},
       1},
      {"selected, empty list",
       FirePointType::Selected,
       MainPointType::Main,
       FireCount::MultipleCast,
       2,
       1.f,
       FireDirectionMode::DirectCast,
       {},
       {},
       2},
      {"all at once",
       FirePointType::All,
       MainPointType::Main,
       FireCount::OneCast,
       0,
       0,
       FireDirectionMode::DirectCast,
       {},
       all,
       1},
      {"all swept, three volleys 2 s apart",
       FirePointType::All,
       MainPointType::Main,
       FireCount::MultipleCast,
       3,
       2.f,
       FireDirectionMode::CircularCast,
       {},
       all,
       3},
      {"all, cast count 0",
       FirePointType::All,
       MainPointType::Main,
       FireCount::MultipleCast,
       0,
       2.f,
       FireDirectionMode::DirectCast,
       {},
       {},
       0},
  };
  // All cases share this stage, so each one clears the trash at its start and destroys its caster
  // at its end.
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  const GameObject* orb = Probe(stage);
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    stage.game()->ClearTrash();
    EnemyUnit* caster = stage.Spawn("EN_Mage", {0, 0, 60}, Stand);
    ASSERT_TRUE(caster);
    GiveStarPoints(stage, *caster);
    AiProjectileV2AbilitySO ability;
    ability.projectile.Set(const_cast<GameObject*>(orb), "Enemies/Projectiles/PR_Orb");
    ability.fireMode = c.mode;
    ability.mainPointType = c.main;
    ability.fireCount = c.count;
    ability.castCount = c.castCount;
    ability.timeBetweenCasts = c.between;
    ability.fireDirectionMode = c.direction;
    ability.firePointsIndexes = c.indexes;
    // Opened anew in each case before the ability is used, so the counts below cover this case's
    // volleys alone.
    Log::Capture log;
    ability.UseAbility(caster->transform());
    stage.Play(1.f / 60.f);
    const size_t perVolley = c.yaws.size();
    // A main-point cast has a single point, so CircularCast makes no sweep of it and its shot is
    // expected at once.
    const bool swept = c.direction == FireDirectionMode::CircularCast && c.mode != FirePointType::Main;
    // After one frame a sweep has made only its first shot, while a direct volley is complete: 1
    // for all points swept, 12 for all at once, 0 for an empty list.
    EXPECT_EQ(Shots(stage).size(), c.volleys == 0 ? 0u : swept ? std::min<size_t>(1, perVolley) : perVolley);
    if (swept && perVolley > 1) {
      stage.Play(1.f / 7.f);  // the second shot of the sweep is 1/7 s behind the first
      EXPECT_EQ(Shots(stage).size(), 2u);
    }
    // Twelve points take 11/7 = 1.57 s to sweep. By here about 1.96 s have passed, just short of
    // the second volley at 2 s. The empty list has a gap of only 1 s, but its volleys add no
    // shots.
    stage.Play(1.8f);  // every volley's sweep is over before the next volley
    std::vector<ProjectileMover*> shots = Shots(stage);
    ASSERT_EQ(shots.size(), c.volleys == 0 ? 0u : perVolley);
    for (size_t j = 0; j < perVolley; ++j) {
      SCOPED_TRACE(j);
      EXPECT_NEAR(WrapDegrees(Yaw(shots[j]->transform().forward()) - c.yaws[j]), 0.f, 0.5f);
      if (c.mode == FirePointType::Main) {
        // CasterPos fires from the caster's own position and Main from its main fire point, so the
        // two are told apart by where the shot stands, not by its direction.
        const Vector3 expected = c.main == MainPointType::CasterPos ? caster->transform().position()
                                                                    : caster->fightBehaviour->mainFirePoint->position();
        EXPECT_NEAR(Math::Distance(shots[j]->transform().position(), expected), 0.f, 0.05f);  // the body sways
      } else {
        // Multiplying by (1, 0, 1) drops the height, leaving the 3 units of horizontal distance at
        // which the star points stand.
        EXPECT_NEAR(Math::Distance(shots[j]->transform().position() * Vector3(1, 0, 1),
                                   caster->transform().position() * Vector3(1, 0, 1)),
                    3.f, 1e-3f);
      }
    }
    // Waits 2 s for each further volley. With three, the last starts at 4 s and ends its sweep at
    // 5.57 s, while this runs to about 6.16 s. The max keeps the wait positive when no volley is
    // expected.
    stage.Play(2.f * static_cast<float>(std::max(0, c.volleys - 1)) + 0.2f);
    EXPECT_EQ(Shots(stage).size(), perVolley * static_cast<size_t>(c.volleys));
    // A MultipleCast logs this once for each volley, even one without points: the empty list with
    // castCount 2 logs it twice. A OneCast does not log it.
    EXPECT_EQ(log.Count("Something ! "), c.count == FireCount::MultipleCast ? c.castCount : 0);
    // Index 40 is skipped with a warning and the sweep goes on, while the repeated 2 fires twice,
    // so four indexes give three shots. The size is tested first because other cases have shorter
    // lists.
    if (c.indexes.size() > 2 && c.indexes[2] == 40) {
      EXPECT_TRUE(log.Contains("fire point 40 is not among the 12"));
    }
    // The next case puts its caster on the same spot, so this one has to go first.
    stage.world.Destroy(&caster->gameObject());
  }
}

// The trigger is set when the ability is used and the shot waits the 0.6 s delay: none at 0.55 s,
// one at 0.65 s.
TEST(EnemyAbility, WithAnAnimationTheVolleyFollowsTheTriggerAfterItsDelay) {
  EnemyStage stage;
  const GameObject* orb = Probe(stage);
  EnemyUnit* caster = stage.Spawn("EN_Mage", {0, 0, 60}, Stand);
  AiProjectileV2AbilitySO ability;
  ability.projectile.Set(const_cast<GameObject*>(orb), "Enemies/Projectiles/PR_Orb");
  ability.fireWithoutAnimation = false;
  ability.animationKeyTrigger = "Attack";
  ability.delay = 0.6f;
  ability.UseAbility(caster->transform());
  stage.Play(0.55f);
  EXPECT_TRUE(Shots(stage).empty());
  stage.Play(0.1f);
  EXPECT_EQ(Shots(stage).size(), 1u);
}

// The boss's super power shares the projectile ability's patterns; it logs "FIRING ! " and casts
// plain copies, where the projectile ability applies its overrides.
TEST(EnemyAbility, TheBossPowerFiresThePatternsWithPlainCopiesAndTheProjectileAbilityItsOverrides) {
  EnemyStage stage;
  const GameObject* orb = Probe(stage);
  AiBossSuperPowerSO power;
  AiProjectileV2AbilitySO shots;
  shots.overrideSpeedAndDamage = shots.overrideSize = true;
  // Speed 0 keeps the overridden copies as still as the probe, so nothing flies off before it is
  // examined.
  shots.projectileSpeed = 0;
  shots.projectileDamage = 9;
  shots.projectileSize = 2;
  // Both abilities derive from AiPatternedCastSO, so one loop sets the same pattern on each and
  // only the expected results differ.
  for (AiPatternedCastSO* ability :
       {static_cast<AiPatternedCastSO*>(&power), static_cast<AiPatternedCastSO*>(&shots)}) {
    const bool boss = ability == &power;
    SCOPED_TRACE(boss ? "boss power" : "projectile ability");
    stage.game()->ClearTrash();
    EnemyUnit* caster = stage.Spawn("EN_Mage", {0, 0, 60}, Stand);
    ASSERT_TRUE(caster);
    GiveStarPoints(stage, *caster);
    ability->projectile.Set(const_cast<GameObject*>(orb), "Enemies/Projectiles/PR_Orb");
    ability->fireMode = FirePointType::Selected;
    ability->firePointsIndexes = {0, 3};
    ability->fireCount = FireCount::MultipleCast;
    ability->castCount = 2;
    ability->timeBetweenCasts = 1.f;
    ability->fireDirectionMode = FireDirectionMode::CircularCast;
    Log::Capture log;
    ability->UseAbility(caster->transform());
    stage.Play(1.f / 60.f);
    EXPECT_EQ(Shots(stage).size(), 1u);  // the sweep's first shot
    // Two volleys of two shots, 1 s apart and swept at 1/7 s, are due at 0, 0.14, 1 and 1.14 s;
    // about 1.52 s have passed by the end of this.
    stage.Play(1.5f);
    const std::vector<ProjectileMover*> made = Shots(stage);
    ASSERT_EQ(made.size(), 4u);
    for (const ProjectileMover* p : made) {
      // The boss's copies keep the probe's own damage and size of 1, while the projectile ability
      // writes 9 and 2 on its copies.
      EXPECT_EQ(p->damage, boss ? 1.f : 9.f);
      EXPECT_EQ(p->size, boss ? 1.f : 2.f);
      EXPECT_NEAR(p->transform().localScale().x, boss ? 1.f : 2.f, 1e-5f);
    }
    // Counted before the ability is used again below, so it stands for one use with two volleys:
    // one "FIRING ! " for the whole use, one "Something ! " for each volley.
    EXPECT_EQ(log.Count("FIRING ! "), boss ? 1 : 0);
    EXPECT_EQ(log.Count("Something ! "), 2);
    // Without a template nothing is made, with a warning.
    ability->projectile = {};
    ability->fireCount = FireCount::OneCast;
    ability->UseAbility(caster->transform());
    stage.Play(0.5f);
    // Still the four shots from before: the use without a template added none.
    EXPECT_EQ(Shots(stage).size(), 4u);
    EXPECT_TRUE(
        log.Contains(boss ? "no template to cast; nothing is fired" : "no projectile template; nothing is fired"));
    stage.world.Destroy(&caster->gameObject());
  }
}

// Runs the four combinations of the two override flags against one template. The later rounds
// still expect 0, 1 and 1 where a flag is off, so an override has to land on the copy and leave
// the template alone.
TEST(EnemyAbility, TheSimpleProjectileAbilityOverridesOnlyWhatItIsAskedTo) {
  EnemyStage stage;
  const GameObject* orb = Probe(stage);  // speed 0, damage 1, size 1
  EnemyUnit* caster = stage.Spawn("EN_Mage", {0, 0, 60}, Stand);
  ASSERT_TRUE(caster);
  for (const bool speedAndDamage : {false, true})
    for (const bool size : {false, true}) {
      SCOPED_TRACE(std::string(speedAndDamage ? "speed and damage" : "-") + (size ? ", size" : ""));
      AiProjectileAbilitySO ability;
      ability.projectile.Set(const_cast<GameObject*>(orb), "Enemies/Projectiles/PR_Orb");
      ability.overrideSpeedAndDamage = speedAndDamage;
      ability.overrideSize = size;
      ability.projectileSpeed = 0.5f;
      ability.projectileDamage = 7;
      ability.projectileSize = 3;
      // Called directly, without UseAbility, because it returns the copy to examine.
      GameObject* shot = ability.ShootProjectile(*caster);
      ASSERT_TRUE(shot);
      const ProjectileMover* p = shot->GetComponent<ProjectileMover>();
      EXPECT_EQ(p->speed, speedAndDamage ? 0.5f : 0.f);
      EXPECT_EQ(p->damage, speedAndDamage ? 7.f : 1.f);
      EXPECT_EQ(p->size, size ? 3.f : 1.f);
      // The size has to reach the transform as well as the field, or the shot would report 3 and
      // still be drawn at 1.
      EXPECT_NEAR(shot->transform().localScale().x, size ? 3.f : 1.f, 1e-5f);
    }
}

// The new arrows of each frame, with the time they appeared, while the archer fights the player.
std::vector<float> ArrowTimes(float seconds, float* healthLost) {
  // Each call builds its own stage, so two calls start from the same state and their results can
  // be compared exactly.
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  const float before = stage.PlayerHealth();
  // Twelve units in front of the player and turned 180 degrees, so that it faces the player at the
  // origin.
  stage.Spawn("EN_Archer", {0, 0, 12}, Stand, 180);
  std::vector<float> times;
  std::vector<Ref<ProjectileMover>> seen;
  const int frames = static_cast<int>(seconds * 60.f);
  for (int f = 0; f < frames; ++f) {
    stage.Play(1.f / 60.f);
    // An arrow stays in the trash over many frames, so it is timed only in the first frame it is
    // seen. The arrows seen are held as Refs, since they may be destroyed before the run ends.
    for (ProjectileMover* p : Shots(stage)) {
      bool known = false;
      for (const Ref<ProjectileMover>& s : seen) known |= s.Get() == p;
      if (known) continue;
      seen.emplace_back(p);
      times.push_back(static_cast<float>(f) / 60.f);
    }
  }
  *healthLost = before - stage.PlayerHealth();
  return times;
}

TEST(EnemyAbility, TheArcherShootsThePlayerOnceEveryAttackRateTheSameWayEveryRun) {
  float lost = 0, lostAgain = 0;
  const std::vector<float> times = ArrowTimes(9.f, &lost);
  ASSERT_GE(times.size(), 3u);
  // The times are whole frames of 1/60 s, so 0.05 allows the gap to be off by about three frames.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.f, 0.05f);  // attackRate 2
  // Every arrow flew into the player standing 12 units ahead: 1 point each (the last may still fly).
  EXPECT_GE(lost, static_cast<float>(times.size() - 1));
  // At most one point for each arrow; more would mean that something besides the arrows hurt the
  // player.
  EXPECT_LE(lost, static_cast<float>(times.size()));
  // Arrows take whole points, so a fraction left over would also point to another source of
  // damage.
  EXPECT_EQ(std::fmod(lost, 1.f), 0.f);
  // Exact equality, not a tolerance: the arrows of a second run must appear in the very same
  // frames.
  EXPECT_EQ(ArrowTimes(9.f, &lostAgain), times);
  EXPECT_EQ(lostAgain, lost);
}

TEST(EnemyAbility, TheShieldKeepsTheLongerInvincibilityAndASecondUseDoesNothing) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Bandit", {0, 0, 60}, Stand);
  AiShieldAbilitySO shield;
  shield.shieldSize = 3;
  shield.hasActiveTimer = true;
  shield.activeTime = 4;
  shield.shieldPrefab.Set(const_cast<GameObject*>(stage.store.Load<GameObject>("Enemies/Effects/OrbHit")), "x");
  // Given before the shield is cast, so that the shield's 4 s meets a longer time already running.
  unit->SetInvincible(6.f, true);
  Log::Capture log;
  unit->fightBehaviour->CastAbility(&shield);
  GameObject* bubble = shield._shieldInstance.Get();
  ASSERT_TRUE(bubble);
  // No frame has run since, so the timer is exactly the earlier 6 s; a shield that overwrote it
  // would leave 4.
  EXPECT_EQ(unit->_invincibilityTimer, 6.f);
  // The second cast must neither log again nor replace the bubble, hence the same pointer and a
  // log count of 1.
  unit->fightBehaviour->CastAbility(&shield);  // while it stands: nothing
  EXPECT_EQ(log.Count("ACTIVATING SHIELD"), 1);
  EXPECT_EQ(shield._shieldInstance.Get(), bubble);
  stage.Play(0.3f);
  EXPECT_NEAR(bubble->transform().localScale().x, 3.f, 1e-4f);
  // Brings the time to 4.1 s, past the shield's 4 s but within the 6 s of invincibility.
  stage.Play(3.8f);
  EXPECT_FALSE(shield._shieldInstance);  // gone after its 4 s
  const float h = unit->health;
  unit->TakeDamage(1);
  EXPECT_EQ(unit->health, h);  // still invincible: 6 s were left
  // Now at 6.1 s, when the invincibility has run out too and the same blow takes its 1 point.
  stage.Play(2.f);
  unit->TakeDamage(1);
  EXPECT_EQ(unit->health, h - 1);
}

TEST(EnemyAbility, LevitationRisesHoversAndLandsWhereItRoseWithGravityBack) {
  EnemyStage stage;
  EnemyUnit* unit = stage.Spawn("EN_Mage", {0, 0, 60}, Stand);
  stage.Play(1.f);  // settled on the ground
  // Taken once the unit has settled, as both the height gained and the landing spot are measured
  // from here.
  const Vector3 start = unit->transform().position();
  AiLevitateAbilitySO lev;
  lev.altitude = 6;
  lev.hasActiveTimer = true;
  lev.activeTime = 5;
  Log::Capture log;
  unit->fightBehaviour->CastAbility(&lev);
  EXPECT_EQ(log.Count("ACTIVATING LEVITATION"), 1);
  EXPECT_FALSE(unit->rb->useGravity());
  // At 0.3 s the unit is still below its starting height, so a check this early must not expect it
  // to have risen.
  stage.Play(0.3f);
  EXPECT_LT(unit->transform().position().y, start.y);  // the dip first
  // At 1.55 s the rise is over and the unit is at its altitude of 6.
  stage.Play(1.25f);
  EXPECT_NEAR(unit->transform().position().y - start.y, 6.f, 0.15f);
  float low = 1e9f, high = -1e9f;
  // Samples 2.5 s of hovering, from 1.55 to 4.05 s, which ends before the 5 s timer does. The
  // highest point must pass 6.3, so a unit hanging motionless at 6 would fail.
  for (int f = 0; f < 150; ++f) {
    stage.Play(1.f / 60.f);
    low = std::min(low, unit->transform().position().y - start.y);
    high = std::max(high, unit->transform().position().y - start.y);
  }
  EXPECT_GE(low, 5.9f);
  EXPECT_LE(high, 6.6f);
  EXPECT_GT(high, 6.3f);
  // Subtracts the 1.55 s and 2.5 s already played so as to stop at 6.1 s in all, 0.1 s after the
  // landing is due to finish.
  stage.Play(5.f + 1.1f - 1.55f - 2.5f);  // the end at 5 s, then a landing of 1 s
  EXPECT_NEAR(Math::Distance(unit->transform().position(), start), 0.f, 0.05f);
  EXPECT_TRUE(unit->rb->useGravity());
}

TEST(EnemyAbility, SummonsSweepOverTheStarPointsAndJoinTheMapsEnemies) {
  EnemyStage stage;
  EnemyUnit* caster = stage.Spawn("EN_Bandit", {0, 0, 60}, Stand);
  GiveStarPoints(stage, *caster);
  Map* map = stage.game()->map.Get();
  // Includes the caster and any enemy the map already has, so the later counts are taken as
  // differences from it.
  const int before = map->EnemiesLeft();
  AiSpawnUnitsAbilitySO summon;
  summon.unitPrefab.Set(const_cast<GameObject*>(stage.store.Load<GameObject>("Enemies/EN_Minion")),
                        "Enemies/EN_Minion");
  summon.spawnType = SpawnPointType::Selected;
  summon.firePointsIndexes = {0, 1, 2, 3, 4, 5, 6, 7};
  summon.spawnMode = SpawnMode::CircularCast;
  summon.hasOffset = true;
  summon.offset = {0, 3, 0};
  Log::Capture log;
  summon.UseAbility(caster->transform());
  EXPECT_EQ(log.Count("FIRING ! "), 1);
  // The first unit is made inside UseAbility itself, before any frame has run.
  EXPECT_EQ(map->EnemiesLeft(), before + 1);
  std::vector<int> counts;
  for (int step = 0; step < 8; ++step) {
    stage.Play(1.f / 7.f);
    counts.push_back(map->EnemiesLeft() - before);
  }
  // One more unit every 1/7 s until all eight points are used; the repeated 8 at the end shows
  // that the sweep does not start over.
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 8}));
  // Created 3 units above their points; they fall.
  std::vector<Enemy*> units;
  // Picks out the summoned units by nearness: they appear 3 units from the caster, and 10 leaves
  // room for them to move.
  for (Enemy* e : map->Enemies<Enemy>())
    if (e != caster && Math::Distance(e->transform().position(), caster->transform().position()) < 10.f)
      units.push_back(e);
  ASSERT_EQ(units.size(), 8u);
  stage.Play(2.f);
  // They start 1.5 + 3 = 4.5 above the caster's feet, so being under 1 after 2 s means they have
  // dropped.
  for (Enemy* e : units) EXPECT_LT(e->transform().position().y, caster->transform().position().y + 1.f);
  for (Enemy* e : units) EXPECT_EQ(e->transform().parent(), stage.game()->trash.Get());  // summoned: in the trash
}

// Every spawn point type with both spawn modes: how many units come at once and after the sweep,
// and where (on their points, raised by the offset; the main point is one unit however swept).
TEST(EnemyAbility, EachSpawnTypeAndModeSummonsItsUnitsOnTheirPoints) {
  struct Case {
    SpawnPointType type;
    SpawnMode mode;
    std::vector<int> indexes;
    int atOnce, total;
  } cases[] = {
      {SpawnPointType::Main, SpawnMode::DirectCast, {}, 1, 1},
      {SpawnPointType::Main, SpawnMode::CircularCast, {}, 1, 1},
      {SpawnPointType::Selected, SpawnMode::DirectCast, {1, 4, 7}, 3, 3},
      {SpawnPointType::Selected, SpawnMode::CircularCast, {1, 4, 7}, 1, 3},
      {SpawnPointType::All, SpawnMode::DirectCast, {}, 12, 12},
      {SpawnPointType::All, SpawnMode::CircularCast, {}, 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(static_cast<int>(c.mode)));
    // A new stage for each case, so no unit summoned earlier is counted.
    EnemyStage stage;
    EnemyUnit* caster = stage.Spawn("EN_Bandit", {0, 0, 60}, Stand);
    GiveStarPoints(stage, *caster);
    AiSpawnUnitsAbilitySO summon;
    summon.unitPrefab.Set(const_cast<GameObject*>(stage.store.Load<GameObject>("Enemies/EN_Minion")),
                          "Enemies/EN_Minion");
    summon.spawnType = c.type;
    summon.spawnMode = c.mode;
    summon.firePointsIndexes = c.indexes;
    summon.hasOffset = true;
    summon.offset = {0, 3, 0};
    // Looks at the map afresh on every call, so the same lambda serves for the units made at once
    // and for the final total.
    auto summoned = [&] {  // each joins the map's enemies when it is made
      std::vector<Enemy*> out;
      for (Enemy* e : stage.game()->map->Enemies<Enemy>())
        if (e != caster) out.push_back(e);
      return out;
    };
    summon.UseAbility(caster->transform());
    EXPECT_EQ(summoned().size(), static_cast<size_t>(c.atOnce));
    // Where they were made: each on a point of its own, 3 above it.
    std::vector<Transform*> points;
    // Main uses this one point. Its index list is empty, so the loop below adds no star point to
    // it, while Selected adds those listed and All adds the twelve.
    if (c.type == SpawnPointType::Main) points.push_back(caster->fightBehaviour->mainFirePoint.Get());
    for (int k = 0; k < 12; ++k)
      if (c.type == SpawnPointType::All || std::find(c.indexes.begin(), c.indexes.end(), k) != c.indexes.end())
        points.push_back(caster->fightBehaviour->starFirePoints[k].Get());
    // Runs before any frame is played, while the units still hang where they were made; after a
    // fall the 0.05 tolerance could not hold.
    for (Enemy* e : summoned()) {
      float nearest = 1e9f;
      for (Transform* p : points)
        nearest = std::min(nearest, Math::Distance(e->transform().position(), p->position() + Vector3(0, 3, 0)));
      EXPECT_LT(nearest, 0.05f);
    }
    // Long enough for the slowest case, twelve points swept in 11/7 = 1.57 s.
    stage.Play(2.f);
    EXPECT_EQ(summoned().size(), static_cast<size_t>(c.total));
  }
}

// A caster that falls in the middle of its work ends it: no later volley, no rest of a sweep, no
// summon still due (its body lies there 4.5 s, still active; the work is not its to finish).
TEST(EnemyAbility, ACasterThatFallsEndsItsVolleysSweepsAndSummons) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  const GameObject* orb = Probe(stage);
  {
    EnemyUnit* caster = stage.Spawn("EN_Mage", {0, 0, 60}, Stand);
    GiveStarPoints(stage, *caster);
    AiProjectileV2AbilitySO volleys;
    volleys.projectile.Set(const_cast<GameObject*>(orb), "Enemies/Projectiles/PR_Orb");
    volleys.fireWithoutAnimation = true;
    volleys.fireMode = FirePointType::All;
    volleys.fireCount = FireCount::MultipleCast;
    volleys.castCount = 3;
    volleys.timeBetweenCasts = 1.f;
    volleys.fireDirectionMode = FireDirectionMode::CircularCast;
    volleys.UseAbility(caster->transform());
    // The sweep fires at 0, 1/7 and 2/7 s. Stopping 0.01 s short of 3/7 puts the fall right before
    // the fourth shot.
    stage.Play(3.f / 7.f - 0.01f);
    const size_t made = Shots(stage).size();
    EXPECT_EQ(made, 3u);  // the first three shots of the first sweep
    caster->TakeDamage(1e6f);
    // The body is still active, so the work has to end because the caster fell and not because its
    // object was switched off.
    EXPECT_TRUE(caster->gameObject().activeInHierarchy());
    // Covers all that would have followed from a living caster: the rest of the first sweep and
    // the volleys due at 1 and 2 s.
    stage.Play(3.f);
    EXPECT_EQ(Shots(stage).size(), made);
  }
  {
    stage.game()->ClearTrash();
    // Stands 10 units aside, as the fallen mage's body may still lie at the first spot.
    EnemyUnit* summoner = stage.Spawn("EN_Bandit", {10, 0, 60}, Stand);
    GiveStarPoints(stage, *summoner);
    AiSpawnUnitsAbilitySO summon;
    summon.unitPrefab.Set(const_cast<GameObject*>(stage.store.Load<GameObject>("Enemies/EN_Minion")),
                          "Enemies/EN_Minion");
    summon.fireWithoutAnimation = true;
    summon.spawnType = SpawnPointType::All;
    summon.spawnMode = SpawnMode::CircularCast;
    // Taken with the summoner already on the map, so its death lowers the last count: two minions
    // more and one summoner less make before + 1.
    const int before = stage.game()->map->EnemiesLeft();
    summon.UseAbility(summoner->transform());
    // Just past the second point of the sweep: one minion at once and one after 1/7 s.
    stage.Play(1.f / 7.f + 0.01f);
    EXPECT_EQ(stage.game()->map->EnemiesLeft(), before + 2);
    summoner->TakeDamage(1e6f);
    stage.Play(2.f);
    EXPECT_EQ(stage.game()->map->EnemiesLeft(), before + 1);  // its two minions; the dead summoner left
  }
}

}  // namespace
}  // namespace fs
