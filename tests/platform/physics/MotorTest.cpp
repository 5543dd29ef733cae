// The character motor: controller callbacks in order, grounding on flat ground and slopes, walls,
// steps, tunnelling, forced un-grounding, the layer matrix, triggers, placement without
// interpolation, and a rigid body on the same object that a dash switches to dynamic.
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterMotorSystem.h"

namespace fs::test {
namespace {

using ::testing::ElementsAre;

struct Motor : PhysicsTest {
  Character Spawn(const Vector3& position) { return MakeCharacter(world, position); }
  // Steps until the character is on stable ground (at most a second).
  void Settle(Character& c) {
    for (int i = 0; i < 50 && !c.motor->isStableOnGround(); ++i) Steps(1);
    ASSERT_TRUE(c.motor->isStableOnGround());
  }
};

TEST_F(Motor, ControllerIsAskedInOrderOncePerStep) {
  Ground();
  Character c = Spawn({0.f, 0.f, 0.f});
  std::vector<std::string> calls;
  c.controller->calls = &calls;
  Steps(2);
  // The second step's velocity callback sees the first step's ground probe.
  EXPECT_THAT(calls, ElementsAre("before", "rotation", "velocity", "post-grounding", "after",  //
                                 "before", "rotation", "velocity(stable)", "post-grounding", "after"));
  EXPECT_TRUE(world.GetModule<CharacterMotorSystem>().IsRegistered(*c.motor));
}

TEST_F(Motor, FallsAndGroundsOnFlatGround) {
  Ground();
  Character c = Spawn({0.f, 3.f, 0.f});
  Steps(5);
  EXPECT_FALSE(c.motor->isStableOnGround());
  EXPECT_LT(c.object->transform().position().y, 3.f);
  Steps(40);
  EXPECT_TRUE(c.motor->isStableOnGround());
  EXPECT_EQ(c.motor->groundCollider(), world.Find("Ground")->GetComponent<BoxCollider>());
  // Standing a skin width above the ground.
  EXPECT_NEAR(c.object->transform().position().y, c.motor->skinWidth, 1e-3f);
  EXPECT_GT(c.motor->groundNormal().y, 0.999f);
}

TEST_F(Motor, WalksUpAThirtyDegreeRampOnStableGround) {
  Ground();
  Ramp(30.f, 2.f);
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  c.controller->walk = {0.f, 0.f, 5.f};
  Steps(100);  // 10 units: well onto the ramp
  Vector3 p = c.object->transform().position();
  EXPECT_TRUE(c.motor->isStableOnGround());
  EXPECT_NEAR(Math::Angle(c.motor->groundNormal(), Vec3::up), 30.f, 0.5f);
  EXPECT_GT(p.z, 7.f);
  EXPECT_NEAR(p.y, std::tan(30.f * Math::Deg2Rad) * (p.z - 2.f), 0.2f);  // on the slope
  // Walking down again keeps it on the ground (the probe follows the slope).
  c.controller->walk = {0.f, 0.f, -5.f};
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    EXPECT_TRUE(c.motor->isStableOnGround()) << i;
  }
}

TEST_F(Motor, IsBlockedByASixtyDegreeRamp) {
  Ground();
  Ramp(60.f, 2.f);
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  c.controller->walk = {0.f, 0.f, 5.f};
  Steps(100);
  Vector3 p = c.object->transform().position();
  EXPECT_LT(p.y, 0.3f);  // did not climb
  EXPECT_LT(p.z, 2.f);
  EXPECT_TRUE(c.motor->isStableOnGround());
  // Placed on the steep slope itself, it does not count as ground and slides down.
  c.motor->SetPosition({0.f, std::tan(60.f * Math::Deg2Rad) * 1.5f + 0.3f, 3.5f});
  Steps(2);
  EXPECT_FALSE(c.motor->isStableOnGround());
}

TEST_F(Motor, SlidesAlongAWall) {
  Ground();
  Box("Wall", {2.f, 1.f, 0.f}, {0.5f, 2.f, 40.f});  // its face at x = 1.75
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  c.controller->walk = {5.f, 0.f, 5.f};
  Steps(50);
  Vector3 p = c.object->transform().position();
  EXPECT_NEAR(p.x, 1.75f - 0.5f - c.motor->skinWidth, 0.01f);
  EXPECT_GT(p.z, 4.5f);  // slid on, at the speed along the wall
  EXPECT_NEAR(c.motor->velocity().x, 0.f, 1e-3f);
}

TEST_F(Motor, DoesNotTunnelThroughAThinWallAtHighSpeed) {
  Ground();
  Box("Wall", {0.f, 1.f, 5.f}, {10.f, 2.f, 0.1f});
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  c.controller->walk = {0.f, 0.f, 150.f};  // 3 units per step
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    ASSERT_LT(c.object->transform().position().z, 4.95f - 0.5f + 1e-3f) << i;
  }
  // Also airborne, straight at it from above the ground.
  c.motor->SetPosition({0.f, 0.5f, -10.f});
  c.motor->ForceUnground(1.f);
  c.controller->gravity = 0.f;
  Steps(20);
  EXPECT_LT(c.object->transform().position().z, 4.95f - 0.5f + 1e-3f);
}

TEST_F(Motor, ClimbsStepsUpToItsStepHeight) {
  struct Case {
    float height;
    bool climbs;
  } cases[] = {{0.1f, true}, {0.3f, true}, {0.6f, false}};
  for (const Case& k : cases) {
    for (Transform* r : std::vector<Transform*>(world.roots())) world.Destroy(&r->gameObject());
    Ground();
    Box("Step", {0.f, 0.5f * k.height, 10.f}, {10.f, k.height, 16.f});  // top at y = height from z = 2
    Character c = Spawn({0.f, 0.f, 0.f});
    Settle(c);
    c.controller->walk = {0.f, 0.f, 3.f};
    Steps(60);
    Vector3 p = c.object->transform().position();
    if (k.climbs) {
      EXPECT_GT(p.z, 2.5f) << k.height;
      EXPECT_NEAR(p.y, k.height + c.motor->skinWidth, 0.02f) << k.height;
      EXPECT_TRUE(c.motor->isStableOnGround()) << k.height;
    } else {
      EXPECT_LT(p.z, 2.f) << k.height;
      EXPECT_LT(p.y, 0.1f) << k.height;
    }
  }
}

TEST_F(Motor, StaysOffTheGroundDuringAForcedUngrounding) {
  Ground();
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  // A jump: new vertical speed and 0.1 s without ground, so the probe does not cancel it.
  c.motor->ForceUnground(0.1f);
  EXPECT_FALSE(c.motor->isStableOnGround());  // at once: the next velocity callback sees it
  c.controller->yVelocity = 20.f;
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    EXPECT_FALSE(c.motor->isStableOnGround()) << i;
    EXPECT_FALSE(c.motor->foundAnyGround()) << i;
  }
  EXPECT_GT(c.object->transform().position().y, 1.f);
  Steps(60);  // comes down and lands
  EXPECT_TRUE(c.motor->isStableOnGround());
  // Without a jump speed it still stays off the ground for the whole time, then lands again.
  c.motor->ForceUnground(0.2f);
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    EXPECT_FALSE(c.motor->isStableOnGround()) << i;
  }
  Steps(1);
  EXPECT_TRUE(c.motor->isStableOnGround());
}

// The dash through enemies: layers 8 and 9 stop colliding for a while, then collide again.
TEST_F(Motor, LayerToggleLetsTheMotorPassThroughAnEnemyAndStopsThatAgain) {
  Ground();
  Rigidbody* enemy = Body("Enemy", {0.f, 1.f, 4.f}, 0.f, {1.f, 2.f, 1.f}, true);
  enemy->gameObject().SetLayer(9);
  Character c = Spawn({0.f, 0.f, 0.f});
  c.object->SetLayer(8);
  Settle(c);
  Steps(20);  // the enemy settles too
  Vector3 enemyAt = enemy->transform().position();

  c.controller->walk = {0.f, 0.f, 10.f};
  Steps(30);
  EXPECT_NEAR(c.object->transform().position().z, 3.5f - 0.5f - c.motor->skinWidth, 1e-3f);  // blocked by it

  physics().IgnoreLayerCollision(8, 9);
  Steps(30);
  EXPECT_GT(c.object->transform().position().z, 6.f);  // passed through
  EXPECT_EQ(enemy->transform().position(), enemyAt);

  physics().IgnoreLayerCollision(8, 9, false);
  c.controller->walk = {0.f, 0.f, -10.f};
  Steps(30);
  EXPECT_NEAR(c.object->transform().position().z, 4.5f + 0.5f + c.motor->skinWidth, 1e-3f);  // blocked again
}

TEST_F(Motor, DynamicBodiesBlockItAndLandOnIt) {
  Ground();
  Rigidbody* crate = Body("Crate", {0.f, 0.5f, 3.f});
  Character c = Spawn({0.f, 0.f, 0.f});
  Log(c.object);
  Settle(c);
  c.controller->walk = {0.f, 0.f, 5.f};
  Steps(50);
  // Blocked a skin away; the crate is not pushed by a capsule that never touches it.
  EXPECT_NEAR(c.object->transform().position().z, 2.5f - 0.5f - c.motor->skinWidth, 1e-3f);
  EXPECT_NEAR(crate->transform().position().z, 3.f, 1e-3f);
  // A body falling onto the capsule hits it (both sides hear of it) and comes to rest on it.
  TakeJournal();
  Rigidbody* rock = Body("Rock", c.object->transform().position() + Vector3(0.f, 4.f, 0.f), 0.3f);
  Steps(60);
  std::vector<std::string> j = TakeJournal();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.front(), "Player:hit:Rock");
  EXPECT_GT(rock->transform().position().y, 1.5f);
  EXPECT_NEAR(c.object->transform().position().y, c.motor->skinWidth, 1e-3f);
  EXPECT_TRUE(c.motor->isStableOnGround());
}

TEST_F(Motor, PairIgnoreLetsTheMotorThroughOneCollider) {
  Ground();
  BoxCollider* gate = Box("Gate", {0.f, 1.f, 3.f}, {4.f, 2.f, 0.5f});
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  physics().IgnoreCollision(*gate, *c.capsule);
  c.controller->walk = {0.f, 0.f, 10.f};
  Steps(30);
  EXPECT_GT(c.object->transform().position().z, 5.f);
}

TEST_F(Motor, PushedOutOfWhatMovesIntoIt) {
  Ground();
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  Rigidbody* door = Body("Door", {3.f, 1.f, 0.f}, 0.f, {1.f, 2.f, 4.f}, true);
  door->MovePosition({0.6f, 1.f, 0.f});  // overlapping the capsule by 0.4
  Steps(2);
  EXPECT_LT(c.object->transform().position().x, 0.1f - 0.5f + 1e-3f);
}

TEST_F(Motor, TriggersSeeTheMotorAndItSeesThem) {
  Ground();
  BoxCollider* portal = Box("Portal", {0.f, 1.f, 3.f}, {2.f, 2.f, 1.f});
  portal->SetTrigger(true);
  Log(&portal->gameObject());
  Character c = Spawn({0.f, 0.f, 0.f});
  Log(c.object);
  Settle(c);
  TakeJournal();
  c.controller->walk = {0.f, 0.f, 5.f};
  Steps(60);
  std::vector<std::string> j = TakeJournal();
  ASSERT_GE(j.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(j.begin(), j.begin() + 2),
              ElementsAre("Portal:enter:Player", "Player:enter:Portal"));
  EXPECT_THAT(std::vector<std::string>(j.end() - 2, j.end()), ElementsAre("Portal:exit:Player", "Player:exit:Portal"));
  EXPECT_GT(c.object->transform().position().z, 5.f);  // a trigger does not block
}

TEST_F(Motor, SetPositionMovesAtOnceWithoutInterpolation) {
  Ground();
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  c.controller->walk = {5.f, 0.f, 0.f};
  Steps(3);
  world.Step(kStep / 2);
  Vector3 drawn = c.motor->InterpolatedPosition();
  EXPECT_LT(drawn.x, c.motor->position().x);  // halfway between the last two steps
  EXPECT_GT(drawn.x, c.motor->position().x - 5.f * kStep);

  c.motor->SetPosition({10.f, 0.f, 10.f});
  EXPECT_EQ(c.object->transform().position(), Vector3(10.f, 0.f, 10.f));
  EXPECT_EQ(c.motor->InterpolatedPosition(), Vector3(10.f, 0.f, 10.f));
  Quaternion turn = glm::normalize(Math::Euler(0.f, 90.f, 0.f));
  c.motor->SetRotation(turn);
  EXPECT_EQ(c.motor->InterpolatedRotation(), turn);
  // The capsule is there at once for queries.
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({10.f, 1.f, 5.f}, Vec3::forward, hit, 10.f));
  EXPECT_EQ(hit.collider, c.capsule);
  // Moving the transform from outside places the motor there too.
  c.object->transform().SetPosition({-5.f, 0.f, 0.f});
  c.controller->walk = Vec3::zero;
  Steps(1);
  EXPECT_NEAR(c.motor->position().x, -5.f, 1e-4f);
}

TEST_F(Motor, DisabledMotorStopsAndIsReplacedWhereItIsWhenEnabledAgain) {
  Ground();
  Character c = Spawn({0.f, 0.f, 0.f});
  Settle(c);
  auto& system = world.GetModule<CharacterMotorSystem>();
  c.motor->SetEnabled(false);
  EXPECT_FALSE(system.IsRegistered(*c.motor));
  c.controller->walk = {5.f, 0.f, 0.f};
  Steps(10);
  EXPECT_EQ(c.object->transform().position().x, 0.f);
  c.object->transform().SetPosition({3.f, 0.02f, 0.f});
  c.motor->SetEnabled(true);
  EXPECT_TRUE(system.IsRegistered(*c.motor));
  EXPECT_EQ(c.motor->InterpolatedPosition(), Vector3(3.f, 0.02f, 0.f));
  Steps(1);
  EXPECT_GT(c.object->transform().position().x, 3.f);
  // Unregistered, it does not move even while enabled; registering twice is harmless.
  system.Unregister(*c.motor);
  float x = c.object->transform().position().x;
  Steps(5);
  EXPECT_EQ(c.object->transform().position().x, x);
  system.Register(*c.motor);
  system.Register(*c.motor);
  EXPECT_EQ(system.count(), 1u);
}

// The fire dash: motor off, the body on the same object dynamic with an impulse, then back.
TEST_F(Motor, CoexistsWithARigidBodyThatADashMakesDynamic) {
  Ground();
  BoxCollider* zone = Box("Zone", {0.f, 1.f, 10.f}, {20.f, 2.f, 2.f});
  zone->SetTrigger(true);
  Log(&zone->gameObject());
  Character c = Spawn({0.f, 0.f, 0.f});
  auto* body = c.object->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  EXPECT_EQ(c.capsule->attachedRigidbody(), body);
  Settle(c);
  c.controller->walk = {0.f, 0.f, 5.f};
  Steps(10);
  EXPECT_NEAR(c.object->transform().position().z, 1.f, 1e-3f);

  c.motor->SetEnabled(false);
  body->SetKinematic(false);
  body->SetConstraints(kFreezeRotation);
  body->AddForce({0.f, 0.f, 75.f}, ForceMode::Impulse);
  Steps(20);
  Vector3 landed = c.object->transform().position();
  EXPECT_GT(landed.z, 12.f);  // flew forward as a body, through the zone
  std::vector<std::string> j = TakeJournal();
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j.front(), "Zone:enter:Player");
  EXPECT_EQ(j.back(), "Zone:exit:Player");

  body->SetKinematic(true);
  c.motor->SetEnabled(true);
  EXPECT_EQ(c.motor->InterpolatedPosition(), landed);
  Steps(20);
  c.motor->SetPosition({0.f, c.object->transform().position().y, 12.5f});
  c.controller->walk = {0.f, 0.f, -5.f};
  Steps(20);  // back through the zone as a motor: triggers still see the kinematic capsule
  j = TakeJournal();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.front(), "Zone:enter:Player");
  EXPECT_TRUE(c.motor->isStableOnGround());
}

// The controller may turn colliders down and hears of the hits after the move, where it may change
// the scene (here: it breaks the glass it ran into).
TEST_F(Motor, ControllerChoosesCollidersAndHearsOfHits) {
  struct Picky : WalkController {
    const Collider* ghost = nullptr;
    std::vector<std::string> hits;
    bool IsColliderValidForCollisions(const Collider& c) override { return &c != ghost; }
    void OnMovementHit(const Collider& c, const Vector3& normal, const Vector3&) override {
      if (c.name() == "Ground") return;  // landing after the spawn
      hits.push_back("move:" + c.name());
      EXPECT_LT(normal.z, -0.99f);
      if (c.name() == "Glass") world().Destroy(&c.gameObject());
    }
    void OnGroundHit(const Collider& c, const Vector3&, const Vector3&) override {
      if (hits.empty() || hits.back() != "ground:" + c.name()) hits.push_back("ground:" + c.name());
    }
  };
  Ground();
  BoxCollider* ghost = Box("Ghost", {0.f, 1.f, 2.f}, {4.f, 2.f, 0.5f});
  Box("Glass", {0.f, 1.f, 5.f}, {4.f, 2.f, 0.5f});
  GameObject* g = world.CreateObject("Player");
  g->AddComponent<CapsuleCollider>()->SetCenter({0.f, 1.f, 0.f});
  auto* motor = g->AddComponent<CharacterMotor>();
  auto* picky = g->AddComponent<Picky>();
  picky->motor = motor;
  picky->ghost = ghost;
  motor->SetController(picky);
  Steps(5);
  picky->walk = {0.f, 0.f, 10.f};
  Steps(60);
  EXPECT_GT(g->transform().position().z, 7.f);
  EXPECT_THAT(picky->hits, ElementsAre("ground:Ground", "move:Glass", "ground:Ground"));
}

TEST_F(Motor, MotorWithoutACapsuleGetsOne) {
  GameObject* g = world.CreateObject("Npc");
  auto* motor = g->AddComponent<CharacterMotor>();
  ASSERT_NE(motor->capsule(), nullptr);
  EXPECT_EQ(motor->capsule()->attachedMotor(), motor);
}

TEST_F(Motor, WallsGroundAndKinematicBodiesNeverReportContactsWithItButTriggersAndFallingBodiesDo) {
  // The motor keeps a skin width from what does not move by simulation: such pairs never touch,
  // whatever the narrow phase does with them; triggers and dynamic bodies still meet the capsule.
  Log(&Ground()->gameObject());
  Log(&Box("Wall", {1.5f, 1.f, 0.f}, {0.5f, 2.f, 40.f})->gameObject());
  Log(&Body("Platform", {-1.6f, 0.5f, 0.f}, 0.f, {1.f, 1.f, 40.f}, true)->gameObject());
  BoxCollider* zone = Box("Zone", {0.f, 1.f, 4.f}, {3.f, 2.f, 1.f});
  zone->SetTrigger(true);
  Log(&zone->gameObject());
  Character c = Spawn({0.f, 0.f, 0.f});
  Log(c.object);
  Settle(c);
  TakeJournal();
  c.controller->walk = {8.f, 0.f, 6.f};  // pressed against the wall while walking on
  Steps(40);
  c.controller->walk = {-8.f, 0.f, 0.f};  // and against the kinematic platform
  Steps(20);
  std::vector<std::string> j = TakeJournal();
  for (const std::string& line : j) EXPECT_EQ(line.find(":hit:"), std::string::npos) << line;
  EXPECT_NE(std::find(j.begin(), j.end(), "Zone:enter:Player"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "Player:enter:Zone"), j.end());
}

}  // namespace
}  // namespace fs::test
