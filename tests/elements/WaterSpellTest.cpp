// The water spell on the game's own content: what each stored level sends (where, how large, how hard
// and how forceful), the wave's speed and lifetime, and its push; the surf of Geyser Shore.
#include <gtest/gtest.h>

#include "combat/BattleManager.h"
#include "elements/SpellStage.h"
#include "elements/WaterWave.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "world/WaterMove.h"

namespace fs {
namespace {

// Fixture for the wave tests: the road is cleared and Water unlocked before any sign is made, and
// the player stands at z = 15 so distances ahead can be worked out by hand. The 0.2 s lets the
// scene run before the first cast.
struct WaterStage : SpellStage {
  WaterStage() {
    ClearRoad();
    Unlock("Water");
    PlacePlayer({0.f, 0.f, 15.f});
    Play(0.2f);
  }
  // Stores the level first, then makes the signs and throws directly, without the attack press and
  // its animation, so the wave can be looked up at once. Null means the trash holds no wave, which
  // the out-of-table test relies on.
  WaterWave* Cast(int level) {
    SetLevel("WaterSpellUpgradeLevel", level);
    Signs("231");
    spells()->ThrowSpell();
    auto waves = InTrash("WaterWave");
    return waves.empty() ? nullptr : waves[0]->GetComponent<WaterWave>();
  }
};

TEST(WaterSpell, EachStoredLevelSendsItsWave) {
  struct Case {
    int level;
    float ahead, damage, forwardForce, scale;
  } cases[] = {
      {0, 8.f, 15.f, 15.f, 1.f},  {1, 10.f, 25.f, 15.f, 1.5f}, {2, 10.f, 30.f, 20.f, 2.f},
      {3, 15.f, 45.f, 20.f, 3.f}, {4, 15.f, 50.f, 25.f, 4.f},  {5, 20.f, 100.f, 30.f, 5.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // A new stage for each level keeps the previous wave out of the trash, where Cast takes the
    // first one it finds.
    WaterStage s;
    const Transform& p = s.player()->transform();
    const Vector3 from = p.position();
    WaterWave* wave = s.Cast(c.level);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
    // No frame has run since the cast, so this is the wave's starting point: 8 ahead at level 0,
    // 20 ahead at level 5.
    EXPECT_LT(Math::Magnitude(wave->transform().position() - (from + p.forward() * c.ahead)), 1e-3f);
    EXPECT_FLOAT_EQ(wave->baseDamage, c.damage);
    EXPECT_FLOAT_EQ(wave->forwardForce, c.forwardForce);
    EXPECT_FLOAT_EQ(wave->upForce, 8.f);
    EXPECT_FLOAT_EQ(wave->transform().localScale().x, c.scale);
    EXPECT_EQ(s.Playing("WaterWave"), 1);
    s.Play(0.5f);
    // Taking off the starting lead leaves the wave's own travel. At level 0 it is 28 from the
    // player after 0.5 s, and 28 - 8 = 20, or 40 a second.
    const float travelled = Math::Magnitude(wave->transform().position() - from) - c.ahead;
    EXPECT_NEAR(travelled, 20.f, 1.f) << "40 units per second at every level";
    // The raw pointer must not be used once the wave is destroyed, so a Ref watches it: still
    // there at 0.5 + 4.4 = 4.9 s, gone at 5.1 s.
    Ref<WaterWave> ref(wave);
    s.Play(4.4f);
    EXPECT_TRUE(ref);
    s.Play(0.2f);
    EXPECT_FALSE(ref) << "gone after 5 s";
  }
}

TEST(WaterSpell, AStoredLevelOutsideTheTableSendsNothing) {
  WaterStage s;
  EXPECT_EQ(s.Cast(-2), nullptr);
  EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
}

// A level 0 wave starts at z = 15 + 8 = 23 and covers about 27 units in the 40 frames, so it
// passes the enemies at 30 and 45 and the corpse at 38.
TEST(WaterSpell, TheWaveHurtsAndThrowsEveryLivingEnemyOnItsWay) {
  WaterStage s;
  EnemyUnit* first = s.Dummy({0.f, 0.f, 30.f});
  EnemyUnit* second = s.Dummy({2.f, 0.f, 45.f});
  EnemyUnit* corpse = s.Dummy({-2.f, 0.f, 38.f});
  corpse->Die();
  s.Play(0.5f);
  const Vector3 corpseAt = corpse->transform().position();
  const float corpseHealth = corpse->health;
  s.Cast(0);
  float up = 0.f, forward = 0.f;
  for (int i = 0; i < 40; ++i) {
    s.Play(1.f / 60.f);
    // Velocity is sampled in the first frame that shows damage, while the push is fresh; the check
    // on up stops later frames from overwriting it.
    if (first->health < 500.f && up == 0.f) {
      up = first->rb->velocity().y;
      forward = first->rb->velocity().z;
    }
  }
  // 500 - 15 = 485 also shows that the passing wave hits an enemy once, since a second hit would
  // leave 470.
  EXPECT_FLOAT_EQ(first->health, 485.f);
  EXPECT_FLOAT_EQ(second->health, 485.f) << "the wave rolls on";
  EXPECT_GT(forward, 5.f) << "thrown along the wave";
  EXPECT_GT(up, 1.f) << "and up";
  EXPECT_FLOAT_EQ(corpse->health, corpseHealth);
  EXPECT_LT(Math::Magnitude(corpse->transform().position() - corpseAt), 0.5f) << "a corpse is not pushed";
}

// The wave starts at z = 15 + 20 = 35, already past the near enemy at 22. In 1.5 s it rolls 60
// units, well beyond the far one at 60.
TEST(WaterSpell, ALevelFiveWaveStartsTwentyAheadAndMissesWhatIsBehindIt) {
  WaterStage s;
  EnemyUnit* near = s.Dummy({0.f, 0.f, 22.f});  // 7 ahead of the player
  EnemyUnit* far = s.Dummy({0.f, 0.f, 60.f});
  s.Play(0.2f);
  s.Cast(5);
  s.Play(1.5f);
  EXPECT_FLOAT_EQ(near->health, 500.f);
  EXPECT_FLOAT_EQ(far->health, 400.f);
}

// The surf along Geyser Shore scrolls its ripples with game time (ScrollX, ScrollY texture widths a
// second, kept within one width), and stands still while the game is paused.
TEST(WaterMove, TheSurfOfGeyserShoreScrollsWithGameTimeAndStopsWhenPaused) {
  SpellStage s;
  s.game()->LoadMap("Islands", 0, 0);
  s.Play(1.f);
  Transform* surf = s.game()->map->transform().Find("Pieces/Surf");
  ASSERT_TRUE(surf);
  WaterMove* move = surf->gameObject().GetComponent<WaterMove>();
  ASSERT_TRUE(move);
  EXPECT_GT(move->ScrollX, 0.f);
  EXPECT_GT(move->ScrollY, 0.f);
  MeshRenderer* mesh = surf->gameObject().GetComponent<MeshRenderer>();
  ASSERT_TRUE(mesh);
  // Reads the clock at each call, so it must be called after Play and before another frame. Repeat
  // keeps only the part within one width: 1.25 widths scrolled gives 0.25.
  auto expected = [&] {
    const float t = Time::time();
    return Vector2(Math::Repeat(move->ScrollX * t, 1.f), Math::Repeat(move->ScrollY * t, 1.f));
  };
  for (float seconds : {0.5f, 30.f}) {
    s.Play(seconds);
    const Vector2 offset = mesh->material().textureOffset;
    EXPECT_NEAR(offset.x, expected().x, 1e-3f);
    EXPECT_NEAR(offset.y, expected().y, 1e-3f);
    EXPECT_LT(offset.x, 1.f);
  }
  const Vector2 before = mesh->material().textureOffset;
  // The time scale is static and outlives this stage, so the destructor puts it back however the
  // test ends; otherwise later tests would run paused.
  struct Resume {
    ~Resume() { Time::SetTimeScale(1.f); }
  } resume;
  Time::SetTimeScale(0.f);
  s.Play(1.f);
  EXPECT_EQ(mesh->material().textureOffset, before);
}

}  // namespace
}  // namespace fs

namespace fs {
namespace {

TEST(WaterAndThunder, TheAttackPressCastsAtTheCastAnimationsReleaseFrame) {
  struct Case {
    const char *element, *signs, *spell;
  } cases[] = {{"Water", "231", "WaterSpell"}, {"Thunder", "213", "ThunderSpell"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    SpellStage s;
    s.ClearRoad();
    s.Unlock(c.element);
    s.Play(0.2f);
    s.Signs(c.signs);
    s.player()->battleManager->Attack();
    EXPECT_TRUE(s.InTrash(c.spell).empty()) << "not before the release frame";
    s.Play(0.5f);
    EXPECT_EQ(s.InTrash(c.spell).size(), 1u);
    EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
  }
}

}  // namespace
}  // namespace fs
