// Every element's ground jump and air move on the real rig, the stomp with its spike volume, and
// the glide: vertical speeds, dashes, timing, the jump button, the air move's once-per-jump rule and
// the animator state each move leads to.
#include <gtest/gtest.h>

#include "MotorStage.h"
#include "combat/Weapon.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace fs::test {
namespace {

struct ElementStage : MotorStage {
  using MotorStage::MotorStage;
  ElementManager* elements() const { return player->GetComponent<ElementManager>(); }
  void Charge(ElementType e) const { elements()->currentElementType = e; }
  ElementType element() const { return elements()->currentElementType; }
  Vector3 dash() const { return controller->_internalVelocity; }
  bool jumpUsable() const { return jumpButton->interactable; }
  Weapon* spike() const { return jumps->spikeAttack.Get(); }
};

const char* Name(ElementType e) {
  switch (e) {
    case ElementType::none: return "none";
    case ElementType::fire: return "fire";
    case ElementType::wind: return "wind";
    case ElementType::water: return "water";
    case ElementType::thunder: return "thunder";
    case ElementType::frost: return "frost";
  }
  return "?";
}

TEST(ElementJump, EachElementsGroundJumpAndAirMove) {
  struct Case {
    ElementType element;
    float jumpSpeed;  // vertical speed right after the ground press
    float jumpDash;   // forward dash speed after the ground press
    const char* jumpState;
    float airSpeed;     // vertical speed right after the air press
    float airDash;      // forward dash speed after the air press
    bool canDiveAfter;  // the air move keeps the dive
    bool usableAfter;   // the jump button right after the air move
    bool elementSpentAtOnce;
    const char* airState;
  };
  const Case cases[] = {
      {ElementType::none, 40, 0, "Jump", 30, 0, false, false, false, "Dive"},
      {ElementType::fire, 40, 0, "Jump", -1, 75, false, false, false, "Dive"},
      {ElementType::wind, 40, 0, "Jump", 50, 0, false, false, false, "Spin"},
      {ElementType::water, 40, 0, "Jump", 150, 0, false, false, true, "Jump"},
      {ElementType::thunder, -1, 150, "Dash", -1, 150, true, false, false, "Dash"},
      {ElementType::frost, 75, 0, "Jump", 45, 0, true, true, true, "IceBlock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.element));
    ElementStage stage;
    ASSERT_TRUE(stage.Land());
    stage.Charge(c.element);
    const float standing = stage.controller->_yVelocity;
    stage.controller->OnJumpInput();
    // The thunder dash leaves the vertical speed as it was.
    EXPECT_FLOAT_EQ(stage.controller->_yVelocity, c.jumpSpeed >= 0 ? c.jumpSpeed : standing);
    EXPECT_NEAR(Math::Magnitude(stage.dash()), c.jumpDash, 1e-3f);
    EXPECT_TRUE(stage.motor->mustUnground());
    stage.Frames();
    EXPECT_EQ(stage.animator->currentStateName(), c.jumpState);
    if (c.element == ElementType::thunder) {
      // The ground dash lasts 0.5 s along the ground; a plain jump takes the player up for the air press.
      stage.Seconds(0.52f);
      EXPECT_TRUE(stage.jumpUsable());
      stage.jumps->BaseJump();
    }
    stage.Seconds(0.1f);
    ASSERT_FALSE(stage.motor->isStableOnGround());
    ASSERT_TRUE(stage.controller->canDive);
    const float before = stage.controller->_yVelocity;
    stage.controller->OnJumpInput();
    if (c.airSpeed >= 0)
      EXPECT_FLOAT_EQ(stage.controller->_yVelocity, c.airSpeed);
    else
      EXPECT_FLOAT_EQ(stage.controller->_yVelocity, before);  // the dashes leave the vertical speed alone
    EXPECT_NEAR(Math::Magnitude(stage.dash()), c.airDash, 1e-3f);
    EXPECT_EQ(stage.controller->canDive, c.canDiveAfter);
    EXPECT_EQ(stage.jumpUsable(), c.usableAfter);
    if (c.element != ElementType::none) {
      EXPECT_EQ(stage.element() == ElementType::none, c.elementSpentAtOnce);
    }
    stage.Frames();
    EXPECT_EQ(stage.animator->currentStateName(), c.airState);
  }
}

TEST(ElementJump, TheDashesEndAfterHalfASecond) {
  for (ElementType e : {ElementType::fire, ElementType::thunder}) {
    SCOPED_TRACE(Name(e));
    ElementStage stage;
    ASSERT_TRUE(stage.Land());
    stage.Charge(e);
    if (e == ElementType::fire) stage.controller->OnJumpInput();  // the fire dash is an air move
    stage.Frames(5);
    const Vector3 start = stage.position();
    stage.controller->OnJumpInput();
    const Vector3 forward = stage.player->transform().forward();
    stage.Seconds(0.48f);
    EXPECT_GT(Math::Magnitude(stage.dash()), 0.f);
    stage.Seconds(0.06f);
    EXPECT_FLOAT_EQ(Math::Magnitude(stage.dash()), 0.f);
    // The dash went forward, through the motor.
    const float along = Math::Dot(stage.position() - start, forward);
    EXPECT_GT(along, (e == ElementType::fire ? 75.f : 150.f) * 0.5f * 0.8f);
    if (e == ElementType::fire) {
      EXPECT_EQ(stage.element(), ElementType::none);  // the fire is spent
    }
    if (e == ElementType::thunder) {
      EXPECT_TRUE(stage.jumpUsable());  // usable again after the dash
      EXPECT_EQ(stage.elements()->nbrDash, 1);
      EXPECT_EQ(stage.element(), ElementType::thunder);
      EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8));
    }
  }
}

TEST(ElementJump, TheThunderDashPassesEnemiesOnlyWhileItLasts) {
  ElementStage stage;
  ASSERT_TRUE(stage.Land());
  stage.Charge(ElementType::thunder);
  stage.controller->OnJumpInput();
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  stage.Seconds(0.52f);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8));
}

TEST(ElementJump, OneAirMovePerJumpButThunderDashesFiveTimes) {
  // The air moves that spend the dive: a second press in the same air time does nothing.
  for (ElementType e : {ElementType::none, ElementType::fire, ElementType::wind, ElementType::water}) {
    SCOPED_TRACE(Name(e));
    ElementStage stage;
    ASSERT_TRUE(stage.Land());
    stage.Charge(e);
    stage.controller->OnJumpInput();
    stage.Frames(5);
    stage.controller->OnJumpInput();
    stage.Frames(2);
    const float v = stage.controller->_yVelocity;
    const Vector3 d = stage.dash();
    stage.Charge(ElementType::none);
    stage.controller->OnJumpInput();
    EXPECT_FLOAT_EQ(stage.controller->_yVelocity, v);
    EXPECT_EQ(stage.dash(), d);
    // Landing re-arms both.
    for (int i = 0; i < 600 && !stage.motor->isStableOnGround(); ++i) stage.Frames();
    stage.Frames();
    EXPECT_TRUE(stage.controller->canDive);
    EXPECT_TRUE(stage.jumpUsable());
  }
  // Thunder keeps the dive: five dashes, the fifth still works, then the element is spent.
  ElementStage stage;
  ASSERT_TRUE(stage.Land());
  stage.Charge(ElementType::thunder);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(stage.element(), ElementType::thunder);
    stage.controller->OnJumpInput();
    EXPECT_NEAR(Math::Magnitude(stage.dash()), 150.f, 1e-3f);
    stage.Seconds(0.54f);
  }
  EXPECT_EQ(stage.element(), ElementType::none);
}

TEST(ElementJump, AfterAFrostStompTheNextPressIsAPlainDive) {
  ElementStage stage;
  ASSERT_TRUE(stage.Land());
  stage.Charge(ElementType::frost);
  stage.controller->OnJumpInput();
  stage.Frames(10);
  stage.controller->OnJumpInput();  // the frost stomp: up at 45, the slam 0.5 s later
  EXPECT_TRUE(stage.controller->cantStick);
  EXPECT_TRUE(stage.controller->canDive);
  stage.Frames(2);
  stage.controller->OnJumpInput();  // no frost left: the dive
  EXPECT_FLOAT_EQ(stage.controller->_yVelocity, 30.f);
  EXPECT_FALSE(stage.controller->canDive);
}

TEST(ElementJump, TheFrostStompSlamsDownAfterHalfASecond) {
  for (int talent : {0, 7}) {
    SCOPED_TRACE(talent);
    ElementStage stage({.jumpTalent = talent});
    ASSERT_TRUE(stage.Land());
    stage.Charge(ElementType::frost);
    stage.controller->OnJumpInput();
    stage.Frames(10);
    stage.controller->OnJumpInput();
    stage.Seconds(0.46f);
    EXPECT_GT(stage.controller->_yVelocity, 0.f);
    stage.Seconds(0.08f);
    EXPECT_LT(stage.controller->_yVelocity, -100.f - stage.jumps->speedStomp + 1.f);
    stage.Seconds(0.5f);
    EXPECT_FALSE(stage.controller->cantStick);
  }
}

// ---- stomp

TEST(Stomp, FallsAtItsTalentSpeedBouncesAndRearmsAfterTheBounce) {
  for (int talent : {0, 2, 7}) {
    SCOPED_TRACE(talent);
    ElementStage stage({.sound = true, .jumpTalent = talent});
    ASSERT_TRUE(stage.Land());
    const float fall = -100.f - (talent >= 7 ? 100.f : talent >= 2 ? 50.f : 0.f);
    stage.controller->OnJumpInput();
    stage.Seconds(0.4f);
    ASSERT_NE(stage.spike(), nullptr);
    stage.jumps->Stomp();
    EXPECT_FLOAT_EQ(stage.controller->_yVelocity, fall);
    EXPECT_TRUE(stage.jumps->_stomp);
    EXPECT_TRUE(stage.spike()->coll->enabled());
    EXPECT_TRUE(stage.spike()->isDamaging);
    stage.Frames();
    EXPECT_EQ(stage.animator->currentStateName(), "Stomp");
    EXPECT_TRUE(stage.animator->GetBool("Bouncing"));
    // A second stomp while one runs changes nothing.
    stage.controller->_yVelocity = -5.f;
    stage.jumps->Stomp();
    EXPECT_FLOAT_EQ(stage.controller->_yVelocity, -5.f);
    stage.controller->_yVelocity = fall;
    int frames = 0;
    while (stage.jumps->_stomp && frames++ < 100) stage.Frames();
    ASSERT_FALSE(stage.jumps->_stomp);
    EXPECT_TRUE(stage.spike()->coll->enabled());  // open for the landing burst
    stage.Seconds(0.12f);
    EXPECT_FALSE(stage.spike()->coll->enabled());
    EXPECT_GT(stage.position().y, 0.05f);  // the bounce
    EXPECT_TRUE(stage.jumps->_onceStomp);
    stage.Seconds(0.32f);
    EXPECT_FALSE(stage.animator->GetBool("Bouncing"));
    stage.Seconds(0.6f);
    EXPECT_TRUE(stage.jumps->_onceStomp);  // 1.04 s after the landing
    stage.Seconds(0.1f);
    EXPECT_FALSE(stage.jumps->_onceStomp);  // a new stomp 1.1 s after the landing
  }
}

TEST(Stomp, TheSpikesDamageAndReachFollowTheJumpTalent) {
  struct Case {
    int level;
    float damage, radius;
    bool explode;
  };
  const Case cases[] = {{0, 2, 2, false},  {1, 4, 2, false},   {3, 4, 6, false},  {5, 8, 6, false},
                        {8, 8, 12, false}, {9, 40, 12, false}, {10, 40, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ElementStage stage({.jumpTalent = c.level});
    stage.Frames();
    Weapon* spike = stage.spike();
    ASSERT_NE(spike, nullptr);
    EXPECT_FLOAT_EQ(spike->damages, c.damage);
    EXPECT_FLOAT_EQ(spike->coll->radius(), c.radius);
    EXPECT_EQ(spike->_canExplode, c.explode);
    EXPECT_EQ(stage.jumps->_canExplode, c.explode);
  }
}

// ---- glide

TEST(Glide, SinksSlowlyAtGlideSpeedAndEndsOnLanding) {
  for (int speedTalent : {0, 2}) {
    SCOPED_TRACE(speedTalent);
    ElementStage stage({.speedTalent = speedTalent});
    ASSERT_TRUE(stage.Land());
    stage.Charge(ElementType::wind);
    stage.controller->OnJumpInput();
    stage.Frames(5);
    stage.controller->OnJumpInput();
    ASSERT_TRUE(stage.jumps->_currentDeltaPlane);
    CharacterTPS* body = stage.body;
    EXPECT_EQ(stage.jumps->_currentDeltaPlane->transform().parent(), body->spine.Get());
    stage.Seconds(0.46f);
    EXPECT_FALSE(stage.jumps->_windJump);
    stage.Seconds(0.06f);
    ASSERT_TRUE(stage.jumps->_windJump);
    EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 40.f);
    EXPECT_TRUE(stage.animator->GetBool("Delta"));
    // The sink: one gravity step below -3 at each motor step.
    stage.Stick({0.f, 1.f});
    const float y0 = stage.position().y;
    stage.Seconds(1.f);
    EXPECT_NEAR(stage.position().y, y0 - 3.f - 70.f * 0.02f, 0.3f);
    EXPECT_NEAR(stage.speed(), 40.f, 0.5f);
    for (int i = 0; i < 1000 && stage.jumps->_windJump; ++i) stage.Frames();
    EXPECT_FALSE(stage.jumps->_windJump);
    EXPECT_FALSE(stage.jumps->_currentDeltaPlane);
    EXPECT_FALSE(stage.animator->GetBool("Delta"));
    EXPECT_EQ(stage.element(), ElementType::none);
    // Speed talent 0 walks at 20 after a glide; a bought walking speed comes back.
    EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, speedTalent == 0 ? 20.f : 22.f);
  }
}

TEST(Glide, AStompFromTheGlideFallsFastAndLandsTheGlide) {
  ElementStage stage;
  ASSERT_TRUE(stage.Land());
  stage.Charge(ElementType::wind);
  stage.controller->OnJumpInput();
  stage.Frames(5);
  stage.controller->OnJumpInput();
  stage.Seconds(0.6f);
  ASSERT_TRUE(stage.jumps->_windJump);
  stage.jumps->Stomp();
  stage.Frames(3);
  EXPECT_LT(stage.controller->_yVelocity, -100.f);
  for (int i = 0; i < 200 && stage.jumps->_windJump; ++i) stage.Frames();
  EXPECT_FALSE(stage.jumps->_windJump);
}

}  // namespace
}  // namespace fs::test
