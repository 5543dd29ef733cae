// Contacts: trigger enter once, stay each step, exit once, for both sides; exits when the other
// collider is disabled, deactivated or destroyed inside; colliders switched to trigger at run time;
// solid contacts with their point and normal; pair ignores and the layer matrix for bodies; still
// pairs that meet once their layers may.
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"

namespace fs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Contacts : PhysicsTest {
  BoxCollider* trigger = nullptr;
  Rigidbody* ball = nullptr;

  // A static trigger box of size 2 at the origin and a kinematic ball of radius 0.5 beside it.
  void TriggerAndBall() {
    trigger = Box("Trigger", Vec3::zero, {2.f, 2.f, 2.f});
    trigger->SetTrigger(true);
    Log(&trigger->gameObject());
    ball = Body("Ball", {-3.25f, 0.f, 0.f}, 0.5f, Vec3::one, true);
    Log(&ball->gameObject());
  }
  // Moves the ball by dx and runs one step.
  void Move(float dx) {
    ball->MovePosition(ball->transform().position() + Vector3(dx, 0.f, 0.f));
    Steps(1);
  }
};

TEST_F(Contacts, TriggerSeesEnterOnceStayEveryStepExitOnceOnBothSides) {
  TriggerAndBall();
  Move(0.5f);  // -2.75
  Move(0.5f);  // -2.25
  Move(0.5f);  // -1.75: still apart
  EXPECT_THAT(TakeJournal(), IsEmpty());
  Move(0.5f);  // -1.25: overlapping
  EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:enter:Ball", "Ball:enter:Trigger"));
  for (int i = 0; i < 5; ++i) {  // -0.75 ... 1.25
    Move(0.5f);
    EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:stay:Ball", "Ball:stay:Trigger")) << i;
  }
  Move(0.5f);  // 1.75: apart again
  EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:exit:Ball", "Ball:exit:Trigger"));
  Move(0.5f);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(Contacts, StayGoesOnWhileBothRestEvenAsleep) {
  trigger = Box("Water", {0.f, 1.f, 0.f}, {4.f, 2.f, 4.f});
  trigger->SetTrigger(true);
  Log(&trigger->gameObject());
  Ground();
  Rigidbody* crate = Body("Crate", {0.f, 0.5f, 0.f});
  Steps(300);
  ASSERT_TRUE(crate->IsSleeping());
  std::vector<std::string> j = TakeJournal();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.front(), "Water:enter:Crate");
  EXPECT_EQ(std::count(j.begin(), j.end(), "Water:enter:Crate"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Water:stay:Crate"), 299);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Water:exit:Crate"), 0);
}

// The other collider leaves while inside: one exit at once, to the sides that are still there.
TEST_F(Contacts, LeavingInsideEndsThePairAtOnce) {
  struct Case {
    const char* how;
    std::vector<std::string> exits;
  } cases[] = {
      {"disable collider", {"Trigger:exit:Ball", "Ball:exit:Trigger"}},
      {"deactivate object", {"Trigger:exit:Ball"}},
      {"destroy object", {"Trigger:exit:Ball"}},
      {"destroy collider", {"Trigger:exit:Ball", "Ball:exit:Trigger"}},
      {"destroy trigger object", {"Ball:exit:Trigger"}},
  };
  for (const Case& c : cases) {
    for (Transform* r : std::vector<Transform*>(world.roots())) world.Destroy(&r->gameObject());
    Steps(1);
    TakeJournal();
    TriggerAndBall();
    ball->MovePosition(Vec3::zero);
    Steps(1);
    ASSERT_THAT(TakeJournal(), ElementsAre("Trigger:enter:Ball", "Ball:enter:Trigger")) << c.how;
    std::string how = c.how;
    Collider* ballCollider = ball->gameObject().GetComponent<SphereCollider>();
    if (how == "disable collider") ballCollider->SetEnabled(false);
    if (how == "deactivate object") ball->gameObject().SetActive(false);
    if (how == "destroy object") world.Destroy(&ball->gameObject());
    if (how == "destroy collider") world.Destroy(ballCollider);
    if (how == "destroy trigger object") world.Destroy(&trigger->gameObject());
    EXPECT_EQ(TakeJournal(), c.exits) << c.how;
    Steps(3);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << c.how;
    EXPECT_EQ(physics().contactCount(), 0u) << c.how;
  }
}

TEST_F(Contacts, ReenabledInsideEntersAgain) {
  TriggerAndBall();
  ball->MovePosition(Vec3::zero);
  Steps(1);
  Collider* ballCollider = ball->gameObject().GetComponent<SphereCollider>();
  ballCollider->SetEnabled(false);
  Steps(2);
  TakeJournal();
  ballCollider->SetEnabled(true);
  Steps(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:enter:Ball", "Ball:enter:Trigger"));
}

// A callback that destroys the other side: the pair ends at once and gets no more callbacks.
TEST_F(Contacts, CallbackThatDestroysTheOtherSideEndsThePair) {
  struct Killer : Component {
    void OnTriggerEnter(Collider& other) override { world().Destroy(&other.gameObject()); }
  };
  TriggerAndBall();
  trigger->gameObject().AddComponent<Killer>();
  ball->MovePosition(Vec3::zero);
  Steps(1);
  // The trigger's log was told (it comes first), then the killer ended the pair: the ball is gone.
  EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:enter:Ball", "Trigger:exit:Ball"));
  Steps(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(Contacts, SolidContactReportsPointNormalAndExitBothWays) {
  BoxCollider* ground = Ground();
  ContactLog* groundLog = Log(&ground->gameObject());
  Rigidbody* crate = Body("Crate", {0.f, 2.f, 0.f});
  ContactLog* crateLog = Log(&crate->gameObject());
  Steps(60);
  EXPECT_THAT(TakeJournal(), ElementsAre("Ground:hit:Crate", "Crate:hit:Ground"));
  // Each side: the other's collider, a point on the other's surface, a normal out of the other.
  EXPECT_EQ(crateLog->lastEnter.collider, ground);
  EXPECT_EQ(&crateLog->lastEnter.gameObject(), &ground->gameObject());
  EXPECT_EQ(crateLog->lastEnter.rigidbody, nullptr);
  EXPECT_NEAR(crateLog->lastEnter.point.y, 0.f, 0.05f);
  EXPECT_GT(crateLog->lastEnter.normal.y, 0.99f);
  EXPECT_LT(crateLog->lastEnter.relativeVelocity.y, -3.f);  // it was falling onto the ground
  EXPECT_EQ(groundLog->lastEnter.rigidbody, crate);
  EXPECT_LT(groundLog->lastEnter.normal.y, -0.99f);
  EXPECT_NEAR(groundLog->lastEnter.point.y, 0.f, 0.15f);  // on the crate, which sank in a little that step
  EXPECT_GT(groundLog->lastEnter.relativeVelocity.y, 3.f);

  crate->AddForce({0.f, 10.f, 0.f}, ForceMode::VelocityChange);
  Steps(5);
  EXPECT_THAT(TakeJournal(), ElementsAre("Ground:part:Crate", "Crate:part:Ground"));
  EXPECT_EQ(crateLog->lastExit.collider, ground);
}

TEST_F(Contacts, RestingBodyDoesNotFlickerBetweenEnterAndExit) {
  Ground();
  Log(&world.Find("Ground")->GetComponent<BoxCollider>()->gameObject());
  for (int i = 0; i < 5; ++i)
    Body("Crate" + std::to_string(i), {3.f * static_cast<float>(i), 0.5f, 0.f}, i % 2 ? 0.5f : 0.f);
  Steps(400);
  std::vector<std::string> j = TakeJournal();
  EXPECT_EQ(j.size(), 5u) << ::testing::PrintToString(j);  // one enter each, nothing else
}

// Switched to trigger at run time: the solid contact exits, the trigger enters, events keep coming.
TEST_F(Contacts, ColliderSwitchedToTriggerAtRunTime) {
  BoxCollider* floor = Box("Floor", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f});
  Log(&floor->gameObject());
  Rigidbody* crate = Body("Crate", {0.f, 0.5f, 0.f});
  Steps(5);
  EXPECT_THAT(TakeJournal(), ElementsAre("Floor:hit:Crate"));
  floor->SetTrigger(true);
  Steps(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Floor:part:Crate", "Floor:enter:Crate"));
  Steps(60);  // falls through the volume
  std::vector<std::string> j = TakeJournal();
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j.back(), "Floor:exit:Crate");
  EXPECT_EQ(std::count(j.begin(), j.end(), "Floor:stay:Crate"), static_cast<long>(j.size()) - 1);
  EXPECT_LT(crate->transform().position().y, -1.5f);
}

TEST_F(Contacts, ProjectileSwitchedToTriggerPassesThroughAndTellsBothSides) {
  BoxCollider* wall = Box("Wall", {0.f, 0.f, 3.f}, {4.f, 4.f, 0.5f});
  Log(&wall->gameObject());
  Rigidbody* bolt = Body("Bolt", Vec3::zero, 0.25f);
  Log(&bolt->gameObject());
  bolt->SetUseGravity(false);
  bolt->gameObject().GetComponent<SphereCollider>()->SetTrigger(true);
  bolt->SetVelocity({0.f, 0.f, 10.f});
  Steps(60);
  EXPECT_GT(bolt->transform().position().z, 5.f);
  std::vector<std::string> j = TakeJournal();
  ASSERT_GE(j.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(j.begin(), j.begin() + 2), ElementsAre("Wall:enter:Bolt", "Bolt:enter:Wall"));
  EXPECT_THAT(std::vector<std::string>(j.end() - 2, j.end()), ElementsAre("Wall:exit:Bolt", "Bolt:exit:Wall"));
}

TEST_F(Contacts, PairIgnoreLetsABodyThrough) {
  BoxCollider* ground = Ground();
  Rigidbody* crate = Body("Crate", {0.f, 0.5f, 0.f});
  Steps(5);
  Collider* crateBox = crate->gameObject().GetComponent<BoxCollider>();
  physics().IgnoreCollision(*crateBox, *ground);
  EXPECT_TRUE(physics().GetIgnoreCollision(*ground, *crateBox));
  Steps(30);
  EXPECT_LT(crate->transform().position().y, -1.f);
  // Another body still stands on that ground.
  Rigidbody* other = Body("Other", {5.f, 0.5f, 0.f});
  Steps(30);
  EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f);
  physics().IgnoreCollision(*crateBox, *ground, false);
  EXPECT_FALSE(physics().GetIgnoreCollision(*crateBox, *ground));
}

TEST_F(Contacts, LayerMatrixChangeActsFromTheNextStepAndBack) {
  BoxCollider* ground = Ground();
  ground->gameObject().SetLayer(8);
  Log(&ground->gameObject());
  Rigidbody* crate = Body("Crate", {0.f, 0.5f, 0.f});
  crate->gameObject().SetLayer(9);
  Steps(5);
  EXPECT_THAT(TakeJournal(), ElementsAre("Ground:hit:Crate"));
  physics().IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
  Steps(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Ground:part:Crate"));
  Steps(4);
  float sunk = crate->transform().position().y;
  EXPECT_LT(sunk, 0.45f);
  physics().IgnoreLayerCollision(8, 9, false);
  crate->transform().SetPosition({0.f, 0.6f, 0.f});
  crate->SetVelocity(Vec3::zero);
  Steps(30);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Ground:hit:Crate"));
}

// A kinematic ball resting still inside a trigger whose layer it may not meet: nothing moves, so
// only a look for new pairs finds them once the layers may meet (the matrix widened, or either side
// moved to another layer), and from the next step on they meet; narrowed again, they part.
TEST_F(Contacts, StillPairsMeetOnceTheirLayersMay) {
  struct Case {
    const char* how;
    std::function<void(PhysicsWorld&, GameObject& trigger, GameObject& ball)> allow;
  } cases[] = {
      {"matrix widened", [](PhysicsWorld& p, GameObject&, GameObject&) { p.IgnoreLayerCollision(8, 9, false); }},
      {"ball moved to a meeting layer", [](PhysicsWorld&, GameObject&, GameObject& b) { b.SetLayer(10); }},
      {"trigger moved to a meeting layer", [](PhysicsWorld&, GameObject& t, GameObject&) { t.SetLayer(10); }},
  };
  for (const Case& c : cases) {
    for (Transform* r : std::vector<Transform*>(world.roots())) world.Destroy(&r->gameObject());
    Steps(1);
    physics().IgnoreLayerCollision(8, 9);
    TriggerAndBall();
    trigger->gameObject().SetLayer(8);
    ball->gameObject().SetLayer(9);
    ball->transform().SetPosition(Vec3::zero);
    Steps(3);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << c.how;
    c.allow(physics(), trigger->gameObject(), ball->gameObject());
    Steps(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:enter:Ball", "Ball:enter:Trigger")) << c.how;
    physics().IgnoreLayerCollision(8, 9);
    physics().IgnoreLayerCollision(8, 10);
    physics().IgnoreLayerCollision(9, 10);
    Steps(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("Trigger:exit:Ball", "Ball:exit:Trigger")) << c.how;
    for (int other : {9, 10}) physics().IgnoreLayerCollision(8, other, false);
    physics().IgnoreLayerCollision(9, 10, false);
  }
}

TEST_F(Contacts, CompoundBodyReportsEachOfItsColliders) {
  trigger = Box("Zone", {0.f, 0.f, 0.f}, {10.f, 2.f, 10.f});
  trigger->SetTrigger(true);
  Log(&trigger->gameObject());
  GameObject* cart = world.CreateObject("Cart");
  cart->transform().SetPosition({0.f, 10.f, 0.f});
  cart->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* left = world.CreateObject("Left", &cart->transform());
  left->transform().SetLocalPosition({-2.f, 0.f, 0.f});
  left->AddComponent<BoxCollider>();
  GameObject* right = world.CreateObject("Right", &cart->transform());
  right->transform().SetLocalPosition({2.f, 0.f, 0.f});
  right->AddComponent<SphereCollider>();
  Steps(1);
  cart->transform().SetPosition({0.f, 0.f, 0.f});
  Steps(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:enter:Left", "Zone:enter:Right"));
  // One part leaves: only its pair ends.
  right->transform().SetLocalPosition({20.f, 0.f, 0.f});
  Steps(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:exit:Right", "Zone:stay:Left"));
}

TEST_F(Contacts, StaticTriggerSeesAKinematicBodyButNotAStaticCollider) {
  trigger = Box("Zone", Vec3::zero, {4.f, 4.f, 4.f});
  trigger->SetTrigger(true);
  Log(&trigger->gameObject());
  Box("Rock", Vec3::zero, Vec3::one);
  Body("Platform", Vec3::zero, 0.f, Vec3::one, true);
  Steps(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:enter:Platform", "Zone:stay:Platform"));
}

}  // namespace
}  // namespace fs::test
