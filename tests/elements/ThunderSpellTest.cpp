// The thunder spell on the game's own content: what each stored level casts (bolt, chain values,
// dome), the chain over one, two and three enemies (never back to the last two starting points, the
// cycle A, B, C, A ...), the reach and the lock range that bound it, and the dome.
#include <gtest/gtest.h>

#include "elements/SpellStage.h"
#include "elements/ThunderBolt.h"
#include "elements/ThunderDamage.h"
#include "elements/ThunderRoam.h"
#include "elements/ThunderSpell.h"
#include "enemies/CheckLock.h"
#include "enemies/Enemy.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

struct ThunderStage : SpellStage {
  ThunderStage() {
    ClearRoad();
    Unlock("Thunder");
    PlacePlayer({0.f, 0.f, 15.f});
    Play(0.2f);
  }
  void Cast(int level) {
    SetLevel("ThunderSpellUpgradeLevel", level);
    Signs("213");
    spells()->ThrowSpell();
  }
  ThunderSpell* Spell() {
    auto found = InTrash("ThunderSpell");
    return found.empty() ? nullptr : found[0]->GetComponent<ThunderSpell>();
  }
  // The lock range reaches `radius` (the content's is 25): chains longer than that can be seen.
  void WidenLockRange(float radius) {
    CheckLock* lock = player()->checkLock.Get();
    lock->gameObject().GetComponent<SphereCollider>()->SetRadius(radius);
    Play(0.1f);
  }
  // The chain's starting points, by index of `enemies` (-1 for another one).
  std::vector<int> Starts(const std::vector<EnemyUnit*>& enemies) {
    std::vector<int> out;
    for (const Ref<Enemy>& r : Spell()->_alreadyStriked) {
      int index = -1;
      for (size_t i = 0; i < enemies.size(); ++i)
        if (r.Get() == enemies[i]) index = static_cast<int>(i);
      out.push_back(index);
    }
    return out;
  }
};

TEST(ThunderSpell, EachStoredLevelFiresItsBoltChainAndDome) {
  struct Case {
    int level;
    float boltSize, speed, damage, stun, reach;
    int jumps;
    float chainDamage, chainStun, domeSize, domeStun, domeDamage;
  } cases[] = {
      {0, 3.f, 25.f, 5.f, 2.f, 50.f, 3, 5.f, 2.f, 0.f, 0.f, 0.f},
      {1, 4.f, 35.f, 7.5f, 3.f, 75.f, 5, 5.f, 3.f, 0.f, 0.f, 0.f},
      {2, 4.f, 45.f, 10.f, 5.f, 75.f, 5, 5.f, 3.f, 10.f, 3.f, 2.f},
      {3, 4.f, 45.f, 10.f, 5.f, 75.f, 6, 5.f, 3.f, 20.f, 5.f, 3.f},
      {4, 4.f, 45.f, 10.f, 7.5f, 75.f, 8, 5.f, 3.f, 25.f, 10.f, 4.f},
      {5, 4.f, 45.f, 10.f, 10.f, 75.f, 10, 5.f, 3.f, 25.f, 15.f, 6.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ThunderStage s;
    s.Cast(c.level);
    EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
    ThunderSpell* spell = s.Spell();
    ASSERT_NE(spell, nullptr);
    EXPECT_FLOAT_EQ(spell->_distanceStrike, c.reach);
    EXPECT_EQ(spell->_nbrBounceMax, c.jumps);
    EXPECT_FLOAT_EQ(spell->_damageChain, c.chainDamage);
    EXPECT_FLOAT_EQ(spell->_timeStunChain, c.chainStun);
    auto bolts = s.InTrash("ThunderBolt");
    ASSERT_EQ(bolts.size(), 1u);
    ThunderBolt* bolt = bolts[0]->GetComponent<ThunderBolt>();
    EXPECT_FLOAT_EQ(bolt->speed, c.speed);
    EXPECT_FLOAT_EQ(bolt->damage, c.damage);
    EXPECT_FLOAT_EQ(bolt->timeStun, c.stun);
    EXPECT_FLOAT_EQ(bolt->transform().localScale().x, c.boltSize);
    const Transform& p = s.player()->transform();
    EXPECT_LT(
        Math::Magnitude(bolt->transform().position() - (p.position() + Vector3(0.f, 4.f, 0.f) + p.forward() * 2.f)),
        1e-3f);
    auto domes = s.InTrash("ThunderAuraSpell");
    ASSERT_EQ(domes.size(), c.domeSize > 0.f ? 1u : 0u);
    Ref<GameObject> dome(domes.empty() ? nullptr : domes[0]);
    s.Play(0.5f);
    EXPECT_GT(Math::Magnitude(bolt->transform().position() - p.position()), c.speed * 0.4f) << "the bolt flies";
    if (dome) {
      EXPECT_FLOAT_EQ(dome->GetComponent<ThunderDamage>()->damage, c.domeDamage);
      EXPECT_FLOAT_EQ(dome->GetComponent<ThunderDamage>()->timeStun, c.domeStun);
      s.Play(0.49f);
      ASSERT_TRUE(dome);
      EXPECT_NEAR(dome->transform().localScale().x, c.domeSize, c.domeSize * 0.05f) << "grown in 1 s";
      s.Play(0.05f);
      EXPECT_FALSE(dome) << "then gone";
    }
    Ref<ThunderSpell> ref(spell);
    s.Play(c.domeSize > 0.f ? 3.8f : 4.4f);
    EXPECT_TRUE(ref);
    s.Play(0.2f);
    EXPECT_FALSE(ref) << "the spell object lives 5 s";
  }
}

TEST(ThunderSpell, AStoredLevelOutsideTheTableCastsNothing) {
  ThunderStage s;
  s.Cast(6);
  s.Play(0.1f);
  EXPECT_TRUE(s.InTrash("ThunderBolt").empty());
  EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
}

// A at 10 ahead of the player on the bolt's line, B and C beside it: the bolt strikes A first.
TEST(ThunderSpell, TheChainOverOneTwoAndThreeEnemies) {
  struct Case {
    int enemies, level;
    std::vector<int> starts;  // the chain's starting points in order
  } cases[] = {
      {1, 1, {0}},                             // no one to jump to
      {2, 1, {0, 1}},                          // A to B, and never straight back
      {3, 0, {0, 1, 2}},                       // three jumps: B, C, then A again
      {3, 1, {0, 1, 2, 0, 1}},                 // five jumps
      {3, 5, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}},  // ten: the cycle goes on, never to itself
  };
  const Vector3 at[3] = {{0.f, 0.f, 25.f}, {5.f, 0.f, 27.f}, {-5.f, 0.f, 28.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enemies) + " enemies, level " + std::to_string(c.level));
    ThunderStage s;
    std::vector<EnemyUnit*> enemies;
    for (int i = 0; i < c.enemies; ++i) enemies.push_back(s.Dummy(at[i], 5000.f));
    s.Play(0.2f);
    Log::Capture log;
    s.Cast(c.level);
    s.Play(2.f);
    EXPECT_EQ(s.Starts(enemies), c.starts);
    EXPECT_LT(enemies[0]->health, 5000.f);
    for (size_t i = 1; i < enemies.size(); ++i) EXPECT_LT(enemies[i]->health, 5000.f) << "every enemy is struck";
    const int again = c.enemies == 3 ? 1 : 0;
    EXPECT_EQ(log.Count("AlreadyStrikedCount 3- Index0=3"), again) << "a jump back to the first one says so";
  }
}

TEST(ThunderSpell, EachChainJumpHurtsAndStunsItsTarget) {
  ThunderStage s;
  EnemyUnit* a = s.Dummy({0.f, 0.f, 25.f});
  EnemyUnit* b = s.Dummy({5.f, 0.f, 27.f});
  s.Play(0.2f);
  s.Cast(0);
  for (int i = 0; i < 60 && a->health == 500.f; ++i) s.Play(1.f / 60.f);
  EXPECT_FLOAT_EQ(a->health, 495.f) << "the bolt's 5";
  EXPECT_TRUE(a->stun);
  EXPECT_FLOAT_EQ(b->health, 495.f) << "the first jump strikes at once";
  EXPECT_TRUE(b->stun);
  s.Play(1.f);
  EXPECT_FLOAT_EQ(a->health, 495.f) << "the chain does not come back to A";
  EXPECT_FLOAT_EQ(b->health, 495.f);
  s.Play(1.5f);
  EXPECT_FALSE(a->stun) << "the level's 2 s stun is over";
}

TEST(ThunderSpell, TheChainsReachIsStrictAndBoundByTheLockRange) {
  struct Case {
    float gap;
    float lockRadius;
    bool jumps;
  } cases[] = {
      {45.f, 120.f, true},
      {55.f, 120.f, false},  // level 0 reaches 50
      {20.f, 25.f, false},   // beyond the player's lock range: never a target, however close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("gap " + std::to_string(c.gap) + ", lock range " + std::to_string(c.lockRadius));
    ThunderStage s;
    EnemyUnit* a = s.Dummy({0.f, 0.f, 25.f});
    EnemyUnit* b = s.Dummy({0.f, 0.f, 25.f + c.gap});
    s.WidenLockRange(c.lockRadius);
    s.Cast(0);
    s.Play(1.f);
    EXPECT_LT(a->health, 500.f);
    EXPECT_EQ(b->health < 500.f, c.jumps);
  }
}

TEST(ThunderSpell, AtLevelZeroFourEnemiesFortyApartTakeTheBoltAndThreeJumps) {
  ThunderStage s;
  std::vector<EnemyUnit*> line;
  for (int i = 0; i < 5; ++i) line.push_back(s.Dummy({0.f, 0.f, 25.f + 40.f * static_cast<float>(i)}));
  s.WidenLockRange(200.f);
  s.Cast(0);
  s.Play(2.f);
  EXPECT_EQ(s.Starts(line), (std::vector<int>{0, 1, 2})) << "the fourth is struck, its jump is one too many";
  for (int i = 0; i < 4; ++i) EXPECT_LT(line[static_cast<size_t>(i)]->health, 500.f) << i;
  EXPECT_FLOAT_EQ(line[4]->health, 500.f) << "three jumps, then the chain stops";
}

TEST(ThunderSpell, TheDomeStrikesEnemiesTheBoltNeverReached) {
  ThunderStage s;
  EnemyUnit* behind = s.Dummy({0.f, 0.f, 8.f});
  s.Play(0.2f);
  s.Cast(2);
  s.Play(1.05f);
  EXPECT_FLOAT_EQ(behind->health, 498.f) << "the level-2 dome's 2";
  EXPECT_TRUE(behind->stun);
}

TEST(ThunderSpell, AChainWhoseTargetIsGoneEnds) {
  ThunderStage s;
  EnemyUnit* a = s.Dummy({0.f, 0.f, 25.f});
  EnemyUnit* b = s.Dummy({5.f, 0.f, 27.f});
  EnemyUnit* c = s.Dummy({-5.f, 0.f, 28.f});
  s.Play(0.2f);
  s.Cast(1);
  for (int i = 0; i < 60 && a->health == 500.f; ++i) s.Play(1.f / 60.f);
  ASSERT_LT(b->health, 500.f);
  s.world.Destroy(&b->gameObject());  // struck, and gone before its jump
  s.Play(1.f);
  EXPECT_FLOAT_EQ(c->health, 500.f);
  EXPECT_EQ(s.Spell()->_alreadyStriked.size(), 1u);
}

// The thunder marker: content names it without fields, and any field given to it is a problem.
TEST(ThunderRoam, ContentMarksAnObjectWithItAndItTakesNoFields) {
  SpellStage s;
  GameObject* marked = s.store.ParseTemplate(R"({"template": {"name": "Mark", "components": [{"ThunderRoam": {}}]}})");
  ASSERT_TRUE(marked);
  EXPECT_TRUE(marked->GetComponent<ThunderRoam>());
  const size_t before = s.store.problems().size();
  s.store.ParseTemplate(R"({"template": {"name": "Bad", "components": [{"ThunderRoam": {"speed": 3}}]}})", "bad.json");
  EXPECT_GT(s.store.problems().size(), before);
}

}  // namespace
}  // namespace fs
