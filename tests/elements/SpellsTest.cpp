// The fire and frost spells on the game's own content: what each stored level casts (projectile
// count, damage, size, speed, blast, direction; sword damage and size), stored levels that cast
// nothing, the fireball's blast, the frost sword's strike and shatter, and casts cut short by a
// map load.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/ExplosionDamage.h"
#include "core/Game.h"
#include "elements/FireBallSpell.h"
#include "elements/FrostDamage.h"
#include "elements/FrostSpell.h"
#include "elements/ProjectileMover.h"
#include "elements/SpellStage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

// The player's projectiles now in the trash container.
std::vector<ProjectileMover*> PlayerProjectiles(SpellStage& s) {
  std::vector<ProjectileMover*> out;
  // Objects already marked for destruction are skipped, so the result counts what still flies. The
  // order is that of the container's children, and the yaw checks below compare by index and rely
  // on it.
  for (Transform* t : s.game()->trash->children())
    if (ProjectileMover* pm = t->gameObject().GetComponent<ProjectileMover>())
      if (pm->fromPlayer && !t->gameObject().beingDestroyed()) out.push_back(pm);
  return out;
}

// Yaw of a direction in degrees, in (-180, 180].
float Yaw(const Vector3& d) { return std::atan2(d.x, d.z) * 180.f / 3.14159265f; }

// Counts the sources under one projectile that hold the CampFire clip, playing or not. The null
// test comes first because a source may have no clip to name.
int CampFireLoops(GameObject& projectile) {
  int n = 0;
  for (AudioSource* a : projectile.GetComponentsInChildren<AudioSource>(true))
    n += a->clip && a->clip->name() == "CampFire";
  return n;
}

TEST(FireSpell, EachStoredLevelCastsItsProjectiles) {
  struct Case {
    int level;
    // Yaws are relative to the player's facing, in the order the projectiles are found. The length
    // of the list is also the expected projectile count, so level 4 must give three.
    std::vector<float> yaws;
    float damage, size, speed, blast;
    bool wall;
    bool auraSound;
  } cases[] = {
      {0, {0.f}, 10.f, 10.f, 25.f, 1.f, false, false},
      {1, {0.f}, 7.5f, 15.f, 35.f, 2.f, false, false},  // weaker than level 0, faster, larger, harder blast
      {2, {0.f}, 10.f, 20.f, 50.f, 3.f, false, false},
      {3, {15.f, -15.f}, 10.f, 20.f, 50.f, 3.f, false, true},
      {4, {35.f, 0.f, -35.f}, 10.f, 20.f, 50.f, 3.f, false, true},
      {5, {0.f}, 25.f, 2.f, 35.f, 5.f, true, true},
  };
  // A facing other than zero shows that directions follow the player and not the world: level 3
  // must fly at 45 and 15 degrees. The widest world yaws are 65 and -5, so subtracting the facing
  // never has to wrap at 180.
  const float facing = 30.f;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SpellStage s;
    s.SetLevel("FireballUpgradeLevel", c.level);
    s.PlacePlayer({0.f, 0.f, 15.f}, facing);
    s.Play(1.f / 60.f);
    s.Signs("123");
    s.Play(3.f);  // the sign and aura sounds are over
    // With no aura sound left from the signs, any FireAura source counted after the throw belongs
    // to the throw itself.
    ASSERT_EQ(s.Playing("FireAura"), 0);
    s.spells()->ThrowSpell();
    EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
    EXPECT_EQ(s.Playing("Fireball"), 1);
    EXPECT_EQ(s.Playing("FireAura") > 0, c.auraSound);
    // No frame is played between the throw and this lookup, so the projectiles are still at their
    // starting point when their positions are compared.
    auto pms = PlayerProjectiles(s);
    ASSERT_EQ(pms.size(), c.yaws.size());
    const Transform& p = s.player()->transform();
    // All projectiles of a cast share one start, 2 up and 5 ahead, or 3 ahead for the wall. With
    // the player at (0, 0, 15) and facing 30, a ball starts near (2.5, 2, 19.33).
    const Vector3 from = p.position() + p.forward() * (c.wall ? 3.f : 5.f) + Vector3(0.f, 2.f, 0.f);
    std::vector<float> yaws;
    for (size_t i = 0; i < pms.size(); ++i) {
      ProjectileMover* pm = pms[i];
      EXPECT_EQ(pm->gameObject().name(), c.wall ? "FireWall" : "FireballProjectile");
      EXPECT_FLOAT_EQ(pm->damage, c.damage);
      EXPECT_FLOAT_EQ(pm->size, c.size);
      EXPECT_FLOAT_EQ(pm->speed, c.speed);
      EXPECT_FLOAT_EQ(pm->explosionDamage, c.blast);
      EXPECT_EQ(pm->cantExplode, c.wall);
      EXPECT_LT(Math::Magnitude(pm->transform().position() - from), 1e-3f);
      yaws.push_back(Yaw(pm->transform().forward()) - facing);
      EXPECT_EQ(CampFireLoops(pm->gameObject()), i == 0 ? 1 : 0) << "one crackling loop per cast";
    }
    for (size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 1e-2f);
    s.Play(0.5f);
    // The scale is read half a second later than the fields, when it must have reached the size.
    // The list is fetched again because the earlier pointers may not outlive that time.
    for (ProjectileMover* pm : PlayerProjectiles(s)) EXPECT_FLOAT_EQ(pm->transform().localScale().x, c.size);
  }
}

TEST(FireSpell, AStoredLevelOutsideTheTableCastsNothingButTheChargeIsGone) {
  // The table covers 0 to 5, so these are the first level past its end, one below its start and
  // one far beyond it.
  for (int level : {6, -1, 1000}) {
    SCOPED_TRACE(level);
    SpellStage s;
    s.SetLevel("FireballUpgradeLevel", level);
    s.Signs("123");
    s.spells()->ThrowSpell();
    s.Play(0.1f);
    EXPECT_TRUE(PlayerProjectiles(s).empty());
    EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
  }
}

// Places the blast template directly, without a fireball, so the health lost is the blast's alone.
// One hit of 3 leaves 497, and a second hit within the half second would leave 494.
TEST(FireSpell, TheBlastHurtsEachLivingEnemyInRangeOnce) {
  SpellStage s;
  s.PlacePlayer({0.f, 0.f, 15.f});
  EnemyUnit* a = s.Dummy({1.f, 0.f, 40.f});
  EnemyUnit* b = s.Dummy({-1.f, 0.f, 41.f});
  EnemyUnit* far = s.Dummy({30.f, 0.f, 40.f});
  EnemyUnit* corpse = s.Dummy({0.f, 0.f, 39.f});
  corpse->Die();
  s.Play(0.5f);
  // Read after the death has played out, because the check is that the blast changes nothing,
  // whatever health the corpse was left with.
  const float corpseHealth = corpse->health;
  const GameObject* hit = s.store.Load<GameObject>("Spells/FireballHit");
  ASSERT_NE(hit, nullptr);
  GameObject* blast = s.world.Instantiate(*hit, Vector3(0.f, 1.f, 40.f), Math::Identity(), s.game()->trash.Get());
  blast->transform().SetLocalScale(Vector3(10.f));
  blast->GetComponent<ExplosionDamage>()->damage = 3.f;
  s.Play(0.5f);
  EXPECT_FLOAT_EQ(a->health, 497.f);
  EXPECT_FLOAT_EQ(b->health, 497.f);
  EXPECT_FLOAT_EQ(far->health, 500.f);
  EXPECT_FLOAT_EQ(corpse->health, corpseHealth) << "corpses are left alone";
}

// No level is stored here, and the expected 10 and 1 are the level 0 row of the table above. The
// ball starts at z 20 and flies at 25 a second, so the 5 units to the bandit take about 0.2 s; the
// rest of the 1.5 s leaves room for the cast animation.
TEST(FireSpell, AFireballThrownAtABanditTenUnitsAheadDealsTheLevelsDamage) {
  SpellStage s;
  s.PlacePlayer({0.f, 0.f, 15.f});
  s.Play(0.2f);
  EnemyUnit* bandit = s.Dummy({0.f, 0.f, 25.f});
  s.Signs("123");
  s.player()->battleManager->Attack();  // the attack press: the cast animation, then the release
  s.Play(1.5f);
  EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
  EXPECT_FLOAT_EQ(bandit->health, 500.f - 10.f - 1.f) << "the fireball's 10 and its blast's 1";
}

// Twin and triple fireballs start from one point, and balls fly through blasts and the wall: the
// player's fire never stops on its own fire.
TEST(FireSpell, FireballsFlyOnThroughEachOtherTheirBlastsAndTheWall) {
  for (int level : {3, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    SpellStage s;
    s.ClearRoad();
    s.SetLevel("FireballUpgradeLevel", level);
    s.PlacePlayer({0.f, 0.f, 15.f});
    s.Play(0.2f);
    const GameObject* hit = s.store.Load<GameObject>("Spells/FireballHit");
    ASSERT_NE(hit, nullptr);
    // A blast that stays on 5 units further on, in the path of the middle ball.
    GameObject* blast = s.world.Instantiate(*hit, Vector3(0.f, 2.f, 25.f), Math::Identity(), s.game()->trash.Get());
    blast->transform().SetLocalScale(Vector3(10.f));
    // Zero keeps this blast from timing out, so it is still there for the count at the end.
    blast->GetComponent<ExplosionDamage>()->activeSeconds = 0.f;
    s.Signs("123");
    s.spells()->ThrowSpell();
    const size_t balls = PlayerProjectiles(s).size();
    ASSERT_EQ(balls, size_t(level == 3 ? 2 : 3));
    s.Signs("123");  // then a wall of fire after them, faster than the balls
    // The level is raised after the signs but before the throw. One extra projectile instead of
    // two or three shows that the cast does not keep the level from when the signs were given.
    s.SetLevel("FireballUpgradeLevel", 5);
    s.Play(0.1f);
    s.spells()->ThrowSpell();
    s.Play(0.6f);
    EXPECT_EQ(PlayerProjectiles(s).size(), balls + 1) << "every ball and the wall fly on";
    // A ball that stopped on something would leave a FireballHit of its own, so a second one here
    // means a ball burst.
    EXPECT_EQ(s.InTrash("FireballHit").size(), 1u) << "only the blast placed there";
  }
}

// The wall starts at z 18 and needs roughly 0.3 s at speed 35 to reach the bandit. It hits for 25
// going in and 25 coming out, leaving 450, and as it cannot explode no blast damage is added.
TEST(FireSpell, TheWallOfFirePassesThroughAndHurtsOnEntryAndExit) {
  SpellStage s;
  s.SetLevel("FireballUpgradeLevel", 5);
  s.PlacePlayer({0.f, 0.f, 15.f});
  s.Play(0.2f);
  EnemyUnit* bandit = s.Dummy({0.f, 0.f, 28.f});
  s.Signs("123");
  s.spells()->ThrowSpell();
  s.Play(1.5f);
  EXPECT_FLOAT_EQ(bandit->health, 500.f - 2 * 25.f);
  auto walls = PlayerProjectiles(s);
  ASSERT_EQ(walls.size(), 1u) << "it flies on";
}

TEST(FrostSpell, EachStoredLevelGrowsItsSwordWithItsDamage) {
  struct Case {
    int level;
    // Damage does not rise with each level: it drops from 90 at level 2 to 75 at level 3, while
    // the scale grows at every step.
    float damage, scale;
  } cases[] = {{0, 35.f, 20.f}, {1, 70.f, 25.f}, {2, 90.f, 30.f}, {3, 75.f, 35.f}, {4, 90.f, 40.f}, {5, 150.f, 50.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SpellStage s;
    s.SetLevel("FrostSpellUpgradeLevel", c.level);
    s.Unlock("Frost");
    s.PlacePlayer({0.f, 50.f, 15.f});  // in the air: nothing for the sword to strike
    s.Play(1.f / 60.f);
    s.Signs("132");
    ASSERT_EQ(s.elements()->currentElementType, ElementType::frost);
    s.spells()->ThrowSpell();
    FrostDamage* sword = s.player()->gameObject().GetComponentInChildren<FrostDamage>();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->transform().parent(), &s.player()->transform());
    EXPECT_TRUE(s.controller()->cantStick);
    // The sword's damage and scale are checked after this short growth, not at the throw, and
    // still well before the swing ends.
    s.Play(0.27f);
    EXPECT_FLOAT_EQ(sword->damage, c.damage);
    EXPECT_NEAR(sword->transform().localScale().x, c.scale, 1e-3f);
    // The Ref turns empty when the sword is destroyed, which the raw pointer cannot show. From
    // here on only the Ref may be used.
    Ref<FrostDamage> ref(sword);
    s.Play(0.9f);
    EXPECT_FALSE(ref) << "the sword is gone after its swing";
    EXPECT_FALSE(s.controller()->cantStick);
  }
}

TEST(FrostSpell, AStoredLevelOutsideTheTableCastsNothing) {
  SpellStage s;
  s.SetLevel("FrostSpellUpgradeLevel", 6);
  s.Unlock("Frost");
  s.Signs("132");
  s.spells()->ThrowSpell();
  s.Play(0.1f);
  EXPECT_EQ(s.player()->gameObject().GetComponentInChildren<FrostDamage>(), nullptr);
  // With no sword there is no swing to end the hold on the player, so cantStick must not be set at
  // all.
  EXPECT_FALSE(s.controller()->cantStick);
  EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
}

TEST(FrostSpell, TheSwordStrikesThenShattersAndItsShardsFlyAndSink) {
  SpellStage s;
  s.Unlock("Frost");
  s.PlacePlayer({0.f, 0.f, 15.f});
  s.Play(0.2f);
  EnemyUnit* bandit = s.Dummy({0.f, 0.f, 23.f});
  s.Signs("132");
  s.spells()->ThrowSpell();
  FrostDamage* sword = s.player()->gameObject().GetComponentInChildren<FrostDamage>();
  ASSERT_NE(sword, nullptr);
  float first = 0.f;
  // Steps one frame at a time and stops at the first loss of health, so the value holds the
  // sword's strike before later shard hits can add to it. If nothing lands within 60 frames it
  // stays 0 and the check below fails.
  for (int i = 0; i < 60 && first == 0.f; ++i) {
    s.Play(1.f / 60.f);
    first = 500.f - bandit->health;
  }
  EXPECT_FLOAT_EQ(first, 35.f) << "the whole sword strikes for its level's damage";
  ASSERT_TRUE(Ref<FrostDamage>(sword));
  // The strike uses up the shatter: it is marked as done, cannot happen again, and the sword's box
  // becomes a trigger that no longer blocks bodies.
  EXPECT_TRUE(sword->_onceShatter);
  EXPECT_FALSE(sword->canShatter);
  EXPECT_TRUE(sword->gameObject().GetComponent<BoxCollider>()->isTrigger());
  std::vector<Ref<GameObject>> shards;
  // The shards are looked for in the trash because they leave the sword when it breaks. The rfind
  // from position 0 is a prefix test, so any name starting with Shard matches. Refs are kept since
  // the shards are checked again after they are destroyed.
  for (Transform* t : s.game()->trash->children())
    if (t->gameObject().name().rfind("Shard", 0) == 0) shards.emplace_back(&t->gameObject());
  EXPECT_EQ(shards.size(), 5u) << "every shard flies out into the trash";
  for (auto& r : shards) EXPECT_TRUE(r->GetComponent<FrostDamage>()->boxColl->enabled());
  s.Play(2.f);
  for (auto& r : shards) EXPECT_FALSE(r) << "the shards sink and go";
  EXPECT_FALSE(s.controller()->cantStick);
}

// Covers both places a cast lives in: the fireballs are children of the trash container, while the
// sword hangs on the player.
TEST(Spells, AMapLoadMidCastLeavesNothingBehind) {
  SpellStage s;
  s.Unlock("Frost");
  s.SetLevel("FireballUpgradeLevel", 4);
  s.PlacePlayer({0.f, 0.f, 15.f});
  s.Signs("123");
  s.spells()->ThrowSpell();
  EXPECT_EQ(PlayerProjectiles(s).size(), 3u);
  s.Signs("132");
  s.spells()->ThrowSpell();
  s.Play(0.1f);
  // Confirms that the swing is still under way when the map is reloaded, 0.1 s after the throw.
  EXPECT_TRUE(s.controller()->cantStick);
  s.game()->ReloadMap();
  s.Play(2.f);
  EXPECT_EQ(s.player()->gameObject().GetComponentInChildren<FrostDamage>(), nullptr) << "the sword went with its spell";
  EXPECT_FALSE(s.controller()->cantStick);
  EXPECT_TRUE(PlayerProjectiles(s).empty());
}

}  // namespace
}  // namespace fs
