// The world's traversal pieces on the real rig: wind currents (the lift of an up-current while
// gliding, the ride of a forward current to its goal point), ledge hangers and their end, and the
// geyser platform. Only the registered player's body counts: a corpse (re-tagged "Player") never does.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/EdgeHanger.h"
#include "player/MotorStage.h"
#include "player/PlayerTPS.h"
#include "world/GeyserJump.h"
#include "world/Tornado.h"

namespace fs::test {
namespace {

struct TraversalStage : MotorStage {
  using MotorStage::MotorStage;

  GameObject* Volume(const char* name, const Vector3& at, const Vector3& size) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
  }
  Tornado* Current(WindDir dir, const Vector3& at, const Vector3& size, Transform* goal = nullptr) {
    GameObject* o = Volume("Tornado", at, size);
    auto* t = o->AddComponent<Tornado>();
    t->windDirType = dir;
    t->goalPoint = Ref<Transform>(goal);
    return t;
  }
  // A knocked enemy: a body tagged "Player" that is not the player, moved by a motor of its own.
  GameObject* Corpse(const Vector3& at) {
    GameObject* o = world.CreateObject("Corpse");
    o->SetTag("Player");
    o->AddComponent<CapsuleCollider>();
    o->AddComponent<CharacterMotor>();
    o->transform().SetPosition(at);
    return o;
  }
  void Glide() {
    player->GetComponent<ElementManager>()->currentElementType = ElementType::wind;
    controller->OnJumpInput();
    Frames(5);
    controller->OnJumpInput();
    Seconds(0.52f);
  }
  bool canAct() const { return controller->canMove && motor->enabled(); }
};

TEST(Tornado, AnUpCurrentLiftsAGliderInBurstsEveryTwoSeconds) {
  TraversalStage stage;
  ASSERT_TRUE(stage.Land());
  stage.Glide();
  ASSERT_TRUE(stage.jumps->_windJump);
  const float y0 = stage.position().y;
  // A tall column around the player.
  stage.Current(WindDir::up, stage.position() + Vector3{0.f, 20.f, 0.f}, {10.f, 60.f, 10.f});
  stage.Frames(2);
  EXPECT_TRUE(stage.jumps->_tornado);
  stage.Seconds(0.9f);
  EXPECT_GT(stage.position().y, y0 + 25.f);  // 75 up against gravity for a second
  stage.Seconds(0.2f);
  EXPECT_FALSE(stage.jumps->_tornado);  // the lift lasts 1 s
  // The next burst comes 2 s after the first.
  stage.Seconds(0.8f);
  EXPECT_FALSE(stage.jumps->_tornado);
  stage.Seconds(0.2f);
  EXPECT_TRUE(stage.jumps->_tornado);
}

TEST(Tornado, AnUpCurrentDoesNothingWithoutAGlide) {
  TraversalStage stage;
  ASSERT_TRUE(stage.Land());
  stage.Current(WindDir::up, stage.position(), {10.f, 10.f, 10.f});
  stage.Seconds(0.5f);
  EXPECT_FALSE(stage.jumps->_tornado);
  EXPECT_TRUE(stage.motor->isStableOnGround());
}

TEST(Tornado, AForwardCurrentCarriesThePlayerToItsGoalInTwoSeconds) {
  for (bool gliding : {false, true}) {
    SCOPED_TRACE(gliding);
    TraversalStage stage;
    ASSERT_TRUE(stage.Land());
    if (gliding) stage.Glide();
    GameObject* goal = stage.world.CreateObject("Goal");
    goal->transform().SetPosition({0.f, 6.f, 40.f});
    Tornado* t = stage.Current(WindDir::forward, stage.position(), {6.f, 60.f, 6.f}, &goal->transform());
    (void)t;
    stage.Frames(2);
    EXPECT_FALSE(stage.canAct());
    EXPECT_FALSE(stage.jumps->_windJump);          // a ride ends the glide
    EXPECT_TRUE(stage.jumps->_currentDeltaPlane);  // and shows a new glider
    EXPECT_TRUE(stage.animator->GetBool("Delta"));
    stage.Seconds(1.f);
    EXPECT_GT(stage.position().z, 10.f);
    EXPECT_FALSE(stage.canAct());
    stage.Seconds(1.05f);
    // At the goal (and falling from it since the ride ended).
    const Vector3 off = stage.position() - goal->transform().position();
    EXPECT_LT(Math::Magnitude(Vector3{off.x, 0.f, off.z}), 0.1f);
    EXPECT_NEAR(off.y, 0.f, 1.f);
    EXPECT_TRUE(stage.canAct());
    EXPECT_FALSE(stage.jumps->_currentDeltaPlane);
    EXPECT_FALSE(stage.animator->GetBool("Delta"));
    // The player walks on from the goal.
    stage.Stick({0.f, 1.f});
    stage.Seconds(0.5f);
    EXPECT_GT(stage.speed(), 5.f);
  }
}

TEST(Tornado, APlacementDuringARideEndsItWhereThePlayerWasPut) {
  TraversalStage stage;
  ASSERT_TRUE(stage.Land());
  GameObject* goal = stage.world.CreateObject("Goal");
  goal->transform().SetPosition({0.f, 6.f, 40.f});
  stage.Current(WindDir::forward, stage.position(), {6.f, 60.f, 6.f}, &goal->transform());
  stage.Seconds(0.5f);
  ASSERT_FALSE(stage.canAct());
  // The player dies during the ride and the map is loaded again: it is put at the portal.
  const Vector3 portal{-50.f, 0.f, -50.f};
  stage.controller->SetPosition(portal);
  EXPECT_TRUE(stage.canAct());
  EXPECT_FALSE(stage.jumps->_currentDeltaPlane);
  stage.Seconds(2.f);
  EXPECT_LT(Math::Distance(stage.position(), portal), 0.5f);  // not dragged back towards the old goal
  EXPECT_TRUE(stage.canAct());
}

TEST(Tornado, ACorpseInACurrentMovesNobody) {
  TraversalStage stage;
  ASSERT_TRUE(stage.Land());
  GameObject* goal = stage.world.CreateObject("Goal");
  goal->transform().SetPosition({0.f, 0.f, 80.f});
  const Vector3 far{60.f, 0.f, 0.f};
  stage.Current(WindDir::forward, far, {6.f, 10.f, 6.f}, &goal->transform());
  stage.Corpse(far + Vector3{0.f, 1.f, 0.f});
  stage.Seconds(0.3f);
  EXPECT_TRUE(stage.canAct());
  EXPECT_LT(Math::Magnitude(stage.position()), 1.f);
}

// ---- ledges

struct Ledge {
  EdgeHanger* hanger;
  Transform* top;
};
Ledge MakeLedge(TraversalStage& stage, const Vector3& origin) {
  GameObject* o = stage.Volume("Ledge", origin, {6.f, 8.f, 6.f});
  auto* h = o->AddComponent<EdgeHanger>();
  GameObject* top = stage.world.CreateObject("Top");
  top->transform().SetPosition(origin + Vector3{0.f, 0.5f, 10.f});
  h->climbPoint = Ref<Transform>(&top->transform());
  return {h, &top->transform()};
}
// The stage every hang starts from: landed, a ledge 3 above the player's feet, hanging from it.
Ledge HangFromLedge(TraversalStage& stage) {
  EXPECT_TRUE(stage.Land());
  Ledge ledge = MakeLedge(stage, stage.position() + Vector3{0.f, 3.f, 0.f});
  stage.Frames(2);
  EXPECT_TRUE(ledge.hanger->_hanging);
  return ledge;
}

TEST(EdgeHanger, AHangEndsByAJumpPressThatClimbsOntoTheLedge) {
  TraversalStage stage;
  Ledge ledge = HangFromLedge(stage);
  ASSERT_TRUE(ledge.hanger->_hanging);
  EXPECT_FALSE(stage.canAct());
  EXPECT_TRUE(stage.jumpButton->interactable);  // the way out stays open
  stage.Seconds(1.f);
  EXPECT_TRUE(ledge.hanger->_hanging);  // nothing else ends it
  stage.controller->OnJumpInput();
  EXPECT_FALSE(ledge.hanger->_hanging);
  EXPECT_TRUE(stage.canAct());
  stage.Frames(2);
  EXPECT_NEAR(stage.position().z, ledge.top->position().z, 0.1f);
  EXPECT_EQ(EdgeHanger::Current(), nullptr);
}

TEST(EdgeHanger, AHangEndsWhenThePlayerIsPlacedOrTheLedgeGoes) {
  {
    TraversalStage stage;
    Ledge ledge = HangFromLedge(stage);
    ASSERT_TRUE(ledge.hanger->_hanging);
    stage.controller->SetPosition({50.f, 0.f, 0.f});  // a map placement
    EXPECT_FALSE(ledge.hanger->_hanging);
    EXPECT_TRUE(stage.canAct());
    stage.Frames(5);
    EXPECT_FALSE(ledge.hanger->_hanging);  // away from the ledge: no new hang
  }
  {
    TraversalStage stage;
    Ledge ledge = HangFromLedge(stage);
    ASSERT_TRUE(ledge.hanger->_hanging);
    stage.world.Destroy(&ledge.hanger->gameObject());  // the map goes
    EXPECT_TRUE(stage.canAct());
    EXPECT_EQ(EdgeHanger::Current(), nullptr);
  }
}

TEST(EdgeHanger, OnlyThePlayerBelowTheEdgeHangs) {
  TraversalStage stage;
  ASSERT_TRUE(stage.Land());
  // The origin less than 2 above the player: standing on the ledge's top is no hang.
  Ledge high = MakeLedge(stage, stage.position() + Vector3{0.f, 1.5f, 0.f});
  stage.Frames(3);
  EXPECT_FALSE(high.hanger->_hanging);
  // A corpse under a ledge elsewhere does not freeze the player.
  Ledge far = MakeLedge(stage, {60.f, 3.f, 0.f});
  stage.Corpse({60.f, 0.5f, 0.f});
  stage.Frames(3);
  EXPECT_FALSE(far.hanger->_hanging);
  EXPECT_TRUE(stage.canAct());
}

// ---- geyser

TEST(GeyserJump, ThePlatformRisesFiveAlongItsLocalZInOneSecond) {
  TraversalStage stage;
  GameObject* geyser = stage.world.CreateObject("Geyser");
  GameObject* platform = stage.world.CreateObject("Platform");
  platform->transform().SetParent(&geyser->transform(), false);
  platform->transform().SetLocalRotation(Math::Euler({-90.f, 0.f, 0.f}));  // local Z up
  geyser->AddComponent<GeyserJump>()->platform = Ref<Transform>(&platform->transform());
  stage.Frames(1);
  stage.Seconds(0.5f);
  const float half = platform->transform().localPosition().z;
  EXPECT_GT(half, 2.5f);  // the default ease runs ahead of linear
  EXPECT_LT(half, 5.f);
  stage.Seconds(0.6f);
  EXPECT_FLOAT_EQ(platform->transform().localPosition().z, 5.f);
}

}  // namespace
}  // namespace fs::test
