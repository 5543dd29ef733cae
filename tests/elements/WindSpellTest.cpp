// The wind spell on the game's own content: what each stored level makes of the kick (run speed,
// damage, size, tornadoes, duration), the locked fight buttons, the speed after the kick (a bought
// speed talent comes back), the damage per physics step, the four-way bursts at two frame rates and
// the four-way tornadoes' hits.
#include <gtest/gtest.h>

#include "combat/BattleManager.h"
#include "elements/SpellStage.h"
#include "elements/TornadoCardinal.h"
#include "elements/WindKickSpell.h"
#include "elements/WindSpell.h"
#include "platform/physics/Rigidbody.h"
#include "support/Stepping.h"

namespace fs {
namespace {

struct WindStage : SpellStage {
  WindStage() {
    ClearRoad();
    Unlock("Wind");
    PlacePlayer({0.f, 0.f, 15.f});
    Play(0.2f);
  }
  // Returns the kick from among the player's children, because it hangs on the hips and not in the
  // trash. Null means that no kick was made.
  WindKickSpell* Cast(int level) {
    SetLevel("WindSpellUpgradeLevel", level);
    Signs("321");
    player()->battleManager->Attack();  // wind casts on the press, without an animation
    return player()->gameObject().GetComponentInChildren<WindKickSpell>();
  }
  // True needs both buttons free, so one locked button is enough to make it false.
  bool FightButtonsUsable() const { return buttons()->bLock->interactable && buttons()->bAttack->interactable; }
};

TEST(WindSpell, EachStoredLevelMakesItsKick) {
  struct Case {
    int level;
    float runSpeed, damage, scale;
    bool tornado, cardinal;
    float duration;
  } cases[] = {
      {0, 25.f, 0.1f, 3.f, false, false, 3.f}, {1, 30.f, 0.2f, 3.f, false, false, 5.f},
      {2, 35.f, 0.3f, 4.f, false, false, 6.f}, {3, 40.f, 0.3f, 5.f, true, false, 5.f},  // shorter than level 2
      {4, 45.f, 0.3f, 6.f, true, false, 6.f},  {5, 50.f, 0.3f, 8.f, true, true, 8.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    WindStage s;
    WindKickSpell* kick = s.Cast(c.level);
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(s.elements()->currentElementType, ElementType::none) << "the kick discharges";
    EXPECT_EQ(kick->transform().parent(), s.elements()->hips.Get());
    EXPECT_FLOAT_EQ(kick->transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(kick->baseDamage, c.damage);
    EXPECT_FLOAT_EQ(s.controller()->baseMoveSpeed, c.runSpeed);
    EXPECT_EQ(kick->_tornado, c.tornado);
    EXPECT_EQ(kick->_cardinalTornado, c.cardinal);
    EXPECT_FALSE(s.FightButtonsUsable()) << "the lock and attack buttons wait for the kick";
    // Taken while the kick still exists, because kick->tornado cannot be read after the kick is
    // destroyed.
    Ref<GameObject> tornado(kick->tornado.Get());
    if (c.tornado) {
      ASSERT_TRUE(tornado);
      EXPECT_TRUE(tornado->activeSelf());
      EXPECT_EQ(tornado->transform().parent(), s.game()->trash.Get());
      s.Play(0.2f);
      EXPECT_LT(Math::Magnitude(tornado->transform().position() - kick->transform().position()), 1e-3f)
          << "the tornado travels with the kick";
    }
    Ref<WindKickSpell> ref(kick);
    // Brackets the end of the kick. Level 0 is checked at 2.7 s and 3.1 s around its 3 s; levels
    // with a tornado have already played 0.2 s more, so level 5 is checked at 8.0 s and 8.4 s
    // around 8.1 s.
    s.Play(c.duration - 0.3f);
    EXPECT_TRUE(ref);
    s.Play(0.4f);
    EXPECT_FALSE(ref) << "the kick lasts " << c.duration << " s";
    EXPECT_FALSE(tornado);
    EXPECT_TRUE(s.FightButtonsUsable());
    EXPECT_FLOAT_EQ(s.controller()->baseMoveSpeed, 20.f);
    EXPECT_EQ(s.player()->gameObject().GetComponentInChildren<WindSpell>(), nullptr);
  }
}

// The speed after the kick must be the talent's 22, not the plain 20 that the other test returns
// to; 3.2 s is just past level 0's 3 s.
TEST(WindSpell, ABoughtSpeedTalentComesBackAfterTheKick) {
  WindStage s;
  s.data()->SetInt("SpeedTalent", 2);
  s.controller()->InitSpeedTalent();
  ASSERT_FLOAT_EQ(s.controller()->baseMoveSpeed, 22.f);
  s.Cast(0);
  s.Play(3.2f);
  EXPECT_FLOAT_EQ(s.controller()->baseMoveSpeed, 22.f);
}

TEST(WindSpell, AStoredLevelOutsideTheTableCastsNothingButTheChargeIsGone) {
  WindStage s;
  // Level 6 is one past the last row of the table; the charge is spent even though no kick comes
  // of it.
  EXPECT_EQ(s.Cast(6), nullptr);
  s.Play(0.1f);
  EXPECT_EQ(s.elements()->currentElementType, ElementType::none);
  EXPECT_TRUE(s.FightButtonsUsable());
  EXPECT_EQ(s.player()->gameObject().GetComponentInChildren<WindSpell>(), nullptr);
}

TEST(WindSpell, AnEnemyTouchingTheWhirlTakesItsDamageInEveryPhysicsStep) {
  WindStage s;
  EnemyUnit* e = s.Dummy({0.f, 0.f, 16.5f});
  s.Pin(*e);  // stays in the whirl however hard it is pushed
  s.Play(0.1f);
  s.Cast(1);
  s.Play(0.5f);
  ASSERT_LT(e->health, 500.f) << "in contact";
  // Measured from a moment when contact is already certain, so the time the whirl took to reach
  // the enemy does not count.
  const float before = e->health;
  s.Play(1.f);  // 50 physics steps
  // 50 steps of 0.2 make 10. The tolerance is one step's damage, as the second may catch a step
  // more or less at its edges, plus a little for float rounding.
  EXPECT_NEAR(before - e->health, 50 * 0.2f, 0.2f + 1e-3f);
}

int CardinalTornadoes(SpellStage& s) { return static_cast<int>(s.InTrash("CardinalTornado").size()); }

// A burst waits for whole frames. At 60 fps the bursts come at about 2, 4, 6 and 8 s, inside the
// 8.1 s kick. At 10.2 fps 20 frames are only 1.96 s, so each takes 21, and the fourth would fall
// at 84 frames, or 8.24 s.
TEST(WindSpell, AtLevelFiveTheFourWayBurstsComeEveryTwoSecondsOfFrames) {
  struct Case {
    float fps;
    int bursts;
  } cases[] = {{60.f, 4}, {10.2f, 3}};  // at 10.2 a burst waits 21 frames (2.06 s): the fourth comes too late
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " frames per second");
    WindStage s;
    WindKickSpell* kick = s.Cast(5);
    ASSERT_NE(kick, nullptr);
    Ref<WindKickSpell> ref(kick);
    StepSeconds(s.world, 1.9f, c.fps);
    EXPECT_EQ(CardinalTornadoes(s), 0);
    StepSeconds(s.world, 0.25f, c.fps);
    EXPECT_EQ(CardinalTornadoes(s), 4) << "the first burst after 2 s";
    int bursts = 0;
    // The counter goes away with the kick, so it is copied before every step and the last copy is
    // the total.
    while (ref) {
      bursts = ref->bursts;
      StepFrames(s.world, 1, 1.f / c.fps);
    }
    EXPECT_EQ(bursts, c.bursts);
    // Even the first burst, made at about 2 s, lives until 12 s, so none has left the trash when
    // the kick ends: 16 tornadoes at 60 fps, 12 at 10.2.
    EXPECT_EQ(CardinalTornadoes(s), 4 * c.bursts) << "each lives 10 s";
  }
}

TEST(WindSpell, TheFourWayTornadoesFlyRightLeftBackAndFrontAndHurt) {
  WindStage s;
  EnemyUnit* right = s.Dummy({20.f, 0.f, 15.f});
  s.Pin(*right);
  s.Play(0.2f);
  s.Cast(5);
  StepSeconds(s.world, 2.05f);
  auto tornadoes = s.InTrash("CardinalTornado");
  ASSERT_EQ(tornadoes.size(), 4u);
  const Transform& p = s.player()->transform();
  // The trash lists the tornadoes in this order, so index 0 is the right-hand one that the last
  // check follows.
  const Vector3 expected[4] = {p.right(), -p.right(), -p.forward(), p.forward()};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GT(Math::Dot(tornadoes[i]->transform().forward(), expected[i]), 0.99f) << i;
    EXPECT_FLOAT_EQ(tornadoes[i]->transform().localScale().x, 8.f);
  }
  // Stops at the first damage, so exactly one hit of 10 is seen. The enemy is 20 units off and a
  // tornado flies 40 a second, so 60 frames are ample.
  for (int i = 0; i < 60 && right->health == 500.f; ++i) s.Play(1.f / 60.f);
  EXPECT_FLOAT_EQ(right->health, 490.f) << "the right-hand tornado's 10";
  s.Play(0.5f);
  EXPECT_GT(Math::Magnitude(tornadoes[0]->transform().position() - p.position()), 35.f) << "40 units per second";
}

}  // namespace
}  // namespace fs
