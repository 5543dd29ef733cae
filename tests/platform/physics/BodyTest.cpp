// Rigid bodies: falling and resting, the force modes, the kinematic switch, constraints, settings
// refused with a warning, and the same run twice giving the same positions bit for bit.
#include <gmock/gmock.h>

#include <cstring>

#include "PhysicsFixture.h"
#include "platform/runtime/Log.h"

namespace fs::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, BodyFallsAndRestsOnTheGround) {
  Ground();
  Rigidbody* box = Body("Crate", {0.f, 5.f, 0.f});
  Steps(10);
  EXPECT_LT(box->transform().position().y, 5.f);
  EXPECT_LT(box->velocity().y, 0.f);
  Steps(300);
  // Resting on top of the ground: half its height above y = 0, still, and asleep after a while.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(Math::Magnitude(box->velocity()), 0.f, 1e-3f);
  EXPECT_TRUE(box->IsSleeping());
  EXPECT_EQ(box->position(), box->transform().position());
}

TEST_F(Bodies, ForceModesChangeVelocityAsDocumented) {
  physics().SetGravity(Vec3::zero);
  struct Case {
    ForceMode mode;
    float mass;
    Vector3 push;
    float expectedVx;  // after one step
  } cases[] = {
      {ForceMode::Impulse, 2.f, {10.f, 0.f, 0.f}, 5.f},          // J / m
      {ForceMode::VelocityChange, 2.f, {10.f, 0.f, 0.f}, 10.f},  // whatever the mass
      {ForceMode::Force, 2.f, {10.f, 0.f, 0.f}, 0.1f},           // F / m x dt
      {ForceMode::Acceleration, 2.f, {10.f, 0.f, 0.f}, 0.2f},    // a x dt
  };
  for (const Case& c : cases) {
    Rigidbody* rb = Body("Ball", {0.f, 0.f, 0.f}, 0.5f);
    rb->SetMass(c.mass);
    rb->AddForce(c.push, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    Steps(1);  // a force acts over one step only
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    world.Destroy(&rb->gameObject());
  }
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndDynamicStartsFromRest) {
  Rigidbody* rb = Body("Player", {0.f, 10.f, 0.f}, 0.f, Vec3::one, true);
  Steps(20);
  EXPECT_EQ(rb->transform().position(), Vector3(0.f, 10.f, 0.f));  // no gravity while kinematic
  rb->AddForce({0.f, 100.f, 0.f}, ForceMode::Impulse);             // ignored
  rb->MovePosition({1.f, 10.f, 0.f});
  Steps(1);
  EXPECT_EQ(rb->position(), Vector3(1.f, 10.f, 0.f));
  EXPECT_NEAR(rb->velocity().x, 50.f, 1e-2f);  // the move's speed, which pushes what it meets

  // A dash: dynamic for a moment with an impulse forward, then kinematic again.
  rb->SetKinematic(false);
  EXPECT_EQ(rb->velocity(), Vec3::zero);
  rb->AddForce({0.f, 0.f, 75.f}, ForceMode::Impulse);
  Steps(5);
  EXPECT_NEAR(rb->transform().position().z, 75.f * 5 * kStep, 1e-3f);
  EXPECT_LT(rb->transform().position().y, 10.f);
  rb->SetKinematic(true);
  Vector3 stop = rb->transform().position();
  Steps(5);
  EXPECT_EQ(rb->transform().position(), stop);
}

TEST_F(Bodies, ConstraintsFreezeTheirAxes) {
  Ground();
  Rigidbody* rb = Body("Crate", {0.f, 3.f, 0.f});
  rb->SetConstraints(kFreezePositionY | kFreezeRotation);
  rb->SetVelocity({2.f, 5.f, 0.f});
  rb->AddTorque({0.f, 10.f, 0.f}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 3.f);
  EXPECT_NEAR(rb->transform().position().x, 2.f * 10 * kStep, 1e-4f);
  EXPECT_EQ(rb->transform().rotation(), Math::Identity());
  rb->SetConstraints(kFreezeAll);
  EXPECT_EQ(rb->velocity(), Vec3::zero);
}

TEST_F(Bodies, GravityCanBeTurnedOffPerBody) {
  Rigidbody* rb = Body("Float", {0.f, 3.f, 0.f});
  rb->SetUseGravity(false);
  Steps(10);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 3.f);
  rb->SetUseGravity(true);
  Steps(10);
  EXPECT_LT(rb->transform().position().y, 3.f);
}

TEST_F(Bodies, VelocitySetOnAnInactiveBodyIsKeptUntilItJoins) {
  GameObject* g = world.CreateObject("Bolt");
  g->SetActive(false);
  g->AddComponent<SphereCollider>();
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0.f, 0.f, 10.f});
  EXPECT_FALSE(rb->simulated());
  g->SetActive(true);
  Steps(5);
  EXPECT_NEAR(g->transform().position().z, 10.f * 5 * kStep, 1e-4f);
}

TEST_F(Bodies, TransformMovedByCodeTeleportsTheBody) {
  Ground();
  Rigidbody* rb = Body("Crate", {0.f, 0.5f, 0.f});
  Steps(5);
  rb->transform().SetPosition({4.f, 3.f, 0.f});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 4.f, 1e-4f);
  EXPECT_LT(rb->position().y, 3.f);
  EXPECT_GT(rb->position().y, 2.9f);
}

TEST_F(Bodies, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  Rigidbody* rb = Body("Ball", {0.f, 0.f, 0.f}, 0.5f);
  rb->SetUseGravity(false);
  rb->SetVelocity({1.f, 0.f, 0.f});
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  Steps(2);
  world.Step(kStep / 2);  // half a step of time left over: no fixed step in this frame
  EXPECT_NEAR(rb->InterpolatedPosition().x, 0.03f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().x, 0.04f, 1e-4f);
}

// Which body moves a collider follows the hierarchy: bodies enabled and disabled, objects re-parented
// (no notification exists), colliders on child objects forming one body, scale changes.
TEST_F(Bodies, ColliderAttachmentFollowsTheHierarchy) {
  Ground();
  // A body whose two colliders sit on child objects: it lands on both and rests level.
  GameObject* bench = world.CreateObject("Bench");
  bench->transform().SetPosition({0.f, 3.f, 0.f});
  auto* rb = bench->AddComponent<Rigidbody>();
  for (float x : {-1.f, 1.f}) {
    GameObject* leg = world.CreateObject("Leg", &bench->transform());
    leg->transform().SetLocalPosition({x, 0.f, 0.f});
    leg->AddComponent<BoxCollider>()->SetSize({0.5f, 1.f, 0.5f});
    EXPECT_EQ(leg->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  }
  Steps(150);
  EXPECT_NEAR(bench->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(Math::Angle(bench->transform().rotation(), Math::Identity()), 1.f);

  // Disabled, its colliders are static; enabled again, it moves them again.
  rb->SetEnabled(false);
  Collider* leg = bench->transform().GetChild(0)->gameObject().GetComponent<BoxCollider>();
  EXPECT_EQ(leg->attachedRigidbody(), nullptr);
  bench->transform().SetPosition({0.f, 3.f, 0.f});
  Steps(10);
  EXPECT_FLOAT_EQ(bench->transform().position().y, 3.f);
  rb->SetEnabled(true);
  Steps(10);
  EXPECT_LT(bench->transform().position().y, 3.f);

  // A static crate put under a kinematic body moves with it; taken out again, it stays.
  Rigidbody* cart = Body("Cart", {10.f, 1.f, 0.f}, 0.f, Vec3::one, true);
  BoxCollider* crate = Box("Crate", {10.f, 3.f, 0.f}, Vec3::one);
  crate->transform().SetParent(&cart->transform());
  Steps(1);
  EXPECT_EQ(crate->attachedRigidbody(), cart);
  crate->transform().SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(crate->attachedRigidbody(), nullptr);

  // Scaled at run time: the shape follows.
  Rigidbody* box = Body("Box", {-10.f, 0.5f, 0.f});
  Steps(30);
  box->transform().SetLocalScale({2.f, 2.f, 2.f});
  Steps(60);
  EXPECT_NEAR(box->transform().position().y, 1.f, 0.05f);
}

TEST_F(Bodies, BadSettingsAreRefusedWithAWarning) {
  Log::Capture capture;
  Rigidbody* rb = Body("Crate", {0.f, 0.f, 0.f});
  rb->SetMass(-1.f);
  EXPECT_EQ(rb->mass(), 1.f);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "'Crate': mass -1 refused; it must be above 0"), 1);
  auto* box = rb->gameObject().GetComponent<BoxCollider>();
  box->SetSize({1.f, 0.f, 1.f});
  EXPECT_EQ(box->size(), Vec3::one);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "'Crate': box size (1, 0, 1) refused; every edge must be above 0"), 1);
}

// The same scene run twice (two worlds side by side) gives the same positions, bit for bit.
TEST(BodiesDeterminism, SameInputGivesBitIdenticalPositions) {
  auto run = [](World& world) {
    auto& physics = world.GetModule<PhysicsWorld>();
    (void)physics;
    GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0.f, -0.5f, 0.f});
    ground->AddComponent<BoxCollider>()->SetSize({50.f, 1.f, 50.f});
    std::vector<Transform*> bodies;
    for (int i = 0; i < 30; ++i) {
      GameObject* g = world.CreateObject("Body");
      g->transform().SetPosition(
          {0.3f * static_cast<float>(i % 5), 1.f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 3)});
      g->transform().SetRotation(Math::Euler(7.f * static_cast<float>(i), 13.f * static_cast<float>(i), 0.f));
      if (i % 2)
        g->AddComponent<SphereCollider>();
      else
        g->AddComponent<BoxCollider>();
      g->AddComponent<Rigidbody>();
      bodies.push_back(&g->transform());
    }
    return bodies;
  };
  World a;
  std::vector<Transform*> ta = run(a);
  World b;
  std::vector<Transform*> tb = run(b);
  for (int i = 0; i < 200; ++i) {
    a.Step(kStep);
    b.Step(kStep);
  }
  for (size_t i = 0; i < ta.size(); ++i) {
    Vector3 pa = ta[i]->position(), pb = tb[i]->position();
    Quaternion qa = ta[i]->rotation(), qb = tb[i]->rotation();
    EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << i;
    EXPECT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0) << i;
  }
  EXPECT_GT(ta[29]->position().y, 0.f);  // they landed and piled up, not fell through
}

}  // namespace
}  // namespace fs::test
