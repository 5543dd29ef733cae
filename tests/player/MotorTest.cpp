// The player's motor controller on its real rig: camera-relative velocity and stick magnitude, the
// speed talent and sprint, the jump talent, strafing bounds and the locked facing, the game states
// in which the stick counts, the turn rate, the dive boost, and the jump button's ground and air
// presses. Last, the first start of the real game walked for five seconds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MotorStage.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/Portal.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/physics/CharacterMotorSystem.h"
#include "platform/runtime/Log.h"
#include "player/PlayerTPS.h"
#include "support/Stepping.h"

namespace fs::test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

std::string Describe(Vector2 v) { return "stick (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

TEST(Motor, WalksAlongTheCameraForwardScaledByTheStick) {
  struct Case {
    Vector2 stick;
    Vector3 velocity;  // the camera looks along +X (and a little down): its right is -Z
  };
  const Case cases[] = {
      {{0.f, 1.f}, {10.f, 0.f, 0.f}},    // full stick up: baseMoveSpeed along the camera
      {{0.f, 0.5f}, {5.f, 0.f, 0.f}},    // half stick, half speed
      {{1.f, 0.f}, {0.f, 0.f, -10.f}},   // right of the camera
      {{0.f, -1.f}, {-10.f, 0.f, 0.f}},  // back towards the camera
      {{0.f, 0.f}, {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    MotorStage stage;
    ASSERT_TRUE(stage.Land());
    stage.Stick(c.stick);
    stage.Frames(30);
    EXPECT_TRUE(stage.motor->isStableOnGround()) << Describe(c.stick);
    ExpectNear(stage.motor->velocity(), c.velocity, 1e-3f, Describe(c.stick));
    // Injected dash velocity is added on top, whatever the stick says.
    stage.controller->_internalVelocity = {0.f, 0.f, 3.f};
    stage.Frames(2);
    ExpectNear(stage.flatVelocity(), c.velocity + Vector3{0.f, 0.f, 3.f}, 1e-3f, Describe(c.stick) + " with a dash");
  }
}

TEST(Motor, WithoutARenderingCameraTheStickFollowsTheWorldAxes) {
  MotorStage stage({.camera = false});
  ASSERT_TRUE(stage.Land());
  stage.Stick({0.f, 1.f});
  stage.Frames(20);
  ExpectNear(stage.motor->velocity(), {0.f, 0.f, 10.f}, 1e-3f, "no camera");
}

TEST(Motor, MovementLockKeepsGravityAndDashButNotTheStick) {
  MotorStage stage;
  stage.player->transform().SetPosition({0.f, 5.f, 0.f});
  stage.controller->canMove = false;
  stage.Stick({0.f, 1.f});
  stage.Frames(10);
  EXPECT_LT(stage.position().y, 5.f);  // still falls
  EXPECT_NEAR(stage.position().x, 0.f, 1e-4f);
  ASSERT_TRUE(stage.Land());
  stage.controller->_internalVelocity = {0.f, 0.f, 4.f};
  stage.Frames(5);
  ExpectNear(stage.flatVelocity(), {0.f, 0.f, 4.f}, 1e-3f, "locked with a dash");
}

TEST(Motor, SpeedAndJumpTalentsSetTheirFieldsAtCreation) {
  struct Case {
    int level;
    float speed;
    bool canSprint;
    float sprintSpeed, triggerSprint;
  };
  // The rig's designer values: walking 10, no sprint.
  const Case speed[] = {
      {0, 10, false, 0, 0}, {1, 21, false, 0, 0},  {2, 22, false, 0, 0},  {3, 23, false, 0, 0},
      {4, 25, false, 0, 0}, {5, 25, true, 5, 5},   {6, 25, true, 6, 5},   {7, 25, true, 7, 5},
      {9, 25, true, 9, 5},  {10, 25, true, 10, 3}, {11, 10, false, 0, 0}, {-1, 10, false, 0, 0},
  };
  for (const Case& c : speed) {
    MotorStage stage({.speedTalent = c.level});
    PlayerControllerTPS* p = stage.controller;
    EXPECT_FLOAT_EQ(p->baseMoveSpeed, c.speed) << "SpeedTalent " << c.level;
    EXPECT_EQ(p->canSprint, c.canSprint) << "SpeedTalent " << c.level;
    EXPECT_FLOAT_EQ(p->sprintSpeed, c.sprintSpeed) << "SpeedTalent " << c.level;
    EXPECT_FLOAT_EQ(p->triggerSprint, c.triggerSprint) << "SpeedTalent " << c.level;
  }
  const std::pair<int, float> jump[] = {{0, 20}, {4, 20}, {5, 50}, {7, 50}, {10, 50}};
  for (auto [level, force] : jump) {
    MotorStage stage({.jumpTalent = level});
    EXPECT_FLOAT_EQ(stage.controller->jumpForce, force) << "JumpTalent " << level;
  }
}

TEST(Motor, SprintStartsAfterTheTalentsDelayAndTheReleaseOnlyResetsTheTimer) {
  MotorStage stage({.speedTalent = 7});
  ASSERT_TRUE(stage.Land());
  stage.Stick({0.f, 1.f});
  stage.Seconds(4.9f);
  EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 25.f);
  EXPECT_NEAR(stage.speed(), 25.f, 1e-3f);
  stage.Seconds(0.2f);  // past 5 s of continuous stick
  EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 32.f);
  stage.Frames(2);
  EXPECT_NEAR(stage.speed(), 32.f, 1e-3f);

  // Released: the timer starts over, the speed stays until the stick moves again.
  stage.Stick({0.f, 0.f});
  stage.Frames(3);
  EXPECT_FLOAT_EQ(stage.controller->timerSprint, 0.f);
  EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 32.f);
  stage.Stick({0.f, 1.f});
  stage.Frames(1);
  EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 25.f);

  // An attack press stops the sprint too.
  stage.Seconds(5.2f);
  EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 32.f);
  stage.controller->StopSprint();
  EXPECT_FLOAT_EQ(stage.controller->baseMoveSpeed, 25.f);
  EXPECT_FLOAT_EQ(stage.controller->timerSprint, 0.f);
}

TEST(Motor, TheTopSpeedTalentSprintsSoonerAndFaster) {
  {
    MotorStage top({.speedTalent = 10});
    ASSERT_TRUE(top.Land());
    top.Stick({0.f, 1.f});
    top.Seconds(2.9f);
    EXPECT_FLOAT_EQ(top.controller->baseMoveSpeed, 25.f);
    top.Seconds(0.2f);
    EXPECT_FLOAT_EQ(top.controller->baseMoveSpeed, 35.f);
    top.Frames(2);
    EXPECT_NEAR(top.speed(), 35.f, 1e-3f);
  }
  // Without the sprint talent StopSprint leaves the speed alone.
  MotorStage plain;
  plain.controller->StopSprint();
  EXPECT_FLOAT_EQ(plain.controller->baseMoveSpeed, 10.f);
}

TEST(Motor, StrafeDirectionBounds) {
  struct Case {
    Vector2 stick;
    int direction;
  };
  const Case cases[] = {
      {{0.8f, 0.5f}, 0},  {{-0.8f, 0.5f}, 4}, {{1.f, 0.f}, 2},     {{-1.f, 0.f}, 4},
      {{1.f, 0.4f}, 2},   {{1.f, 0.41f}, 0},  {{1.f, -0.69f}, 2},  {{1.f, -0.7f}, 0},
      {{-1.f, 0.69f}, 4}, {{-1.f, 0.7f}, 0},  {{-1.f, -0.69f}, 4}, {{-1.f, -0.7f}, 0},
      {{0.f, 0.f}, 0},    {{0.f, 0.3f}, 0},   {{0.f, -0.5f}, 0},   {{0.001f, 0.f}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerControllerTPS::StrafeDirection(c.stick), c.direction) << Describe(c.stick);
}

TEST(Motor, ALockedTargetIsFacedAtOnceAndTheStickSetsTheStrafe) {
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  GameObject* enemy = stage.world.CreateObject("Enemy");
  enemy->transform().SetPosition({-10.f, 3.f, 0.f});  // to the left, above: only the heading counts
  auto* battle = stage.player->GetComponent<BattleManager>();
  ASSERT_NE(battle, nullptr);
  battle->lockedTarget = &enemy->transform();
  stage.Frames(2);
  EXPECT_NEAR(Math::Angle(stage.player->transform().forward(), Vec3::left), 0.f, 0.01f);
  EXPECT_EQ(stage.animator->GetInt("StrafeDirection"), 0);
  stage.Stick({-0.8f, 0.5f});
  stage.Frames(3);
  EXPECT_EQ(stage.animator->GetInt("StrafeDirection"), 4);
  stage.Stick({0.8f, 0.5f});
  stage.Frames(2);
  EXPECT_EQ(stage.animator->GetInt("StrafeDirection"), 0);
  stage.Stick({0.8f, 0.f});
  stage.Frames(2);
  EXPECT_EQ(stage.animator->GetInt("StrafeDirection"), 2);
  // Still facing the target while walking around it (it is faced before each step's move).
  Vector3 to = enemy->transform().position() - stage.position();
  EXPECT_NEAR(Math::Angle(stage.player->transform().forward(), Vector3{to.x, 0.f, to.z}), 0.f, 2.f);
  // The lock ends: the strafe is cleared and the player turns to where it walks.
  battle->lockedTarget = nullptr;
  stage.Frames(2);
  EXPECT_EQ(stage.animator->GetInt("StrafeDirection"), 0);
}

TEST(Motor, TheStickCountsOnlyWhilePlayingOrWon) {
  const std::pair<States, bool> cases[] = {{States::None, false},
                                           {States::Home, false},
                                           {States::Playing, true},
                                           {States::Lose, false},
                                           {States::Win, true}};
  for (auto [state, moves] : cases) {
    MotorStage stage({.state = state});
    ASSERT_TRUE(stage.Land());
    stage.Stick({0.f, 1.f});
    stage.Frames(20);
    EXPECT_EQ(stage.speed() > 9.f, moves) << "state " << static_cast<int>(state);
    EXPECT_EQ(stage.controller->moveInput.y > 0.f, moves) << "state " << static_cast<int>(state);
  }
  // Some air moves take the stick away.
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  stage.controller->cantStick = true;
  stage.Stick({0.f, 1.f});
  stage.Frames(20);
  EXPECT_NEAR(stage.speed(), 0.f, 1e-4f);
}

TEST(Motor, TurnsTowardsItsWalkAtSevenHundredTwentyDegreesASecond) {
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  stage.controller->SetRotation(Math::Identity());  // facing +Z
  stage.Stick({1.f, 0.f});                          // the camera looks along +X: walk along -Z
  auto heading = [&] { return Math::SignedAngle(Vec3::forward, stage.player->transform().forward(), Vec3::up); };
  // Turning starts once the velocity points back (the stick is read by a frame, the velocity by the
  // next step, the rotation by the one after).
  int frames = 0;
  while (heading() == 0.f && frames < 10) {
    stage.Frames();
    ++frames;
  }
  ASSERT_LT(frames, 10);
  // A half turn: the first step turns 14.4 degrees, each further one 14.4 more, until 180.
  float first = std::abs(heading());
  EXPECT_NEAR(first, 720.f * kFixedFrame, 0.05f);
  for (int i = 2; i <= 12; ++i) {
    stage.Frames();
    EXPECT_NEAR(std::abs(heading()), std::min(180.f, 720.f * kFixedFrame * i), 0.05f) << "step " << i;
  }
  stage.Frames(2);
  EXPECT_NEAR(Math::Angle(stage.player->transform().forward(), Vec3::back), 0.f, 0.05f);
  // Standing still keeps the facing.
  stage.Stick({0.f, 0.f});
  stage.Frames(10);
  EXPECT_NEAR(Math::Angle(stage.player->transform().forward(), Vec3::back), 0.f, 0.05f);
}

TEST(Motor, TheJumpButtonJumpsOnTheGroundDivesOnceInTheAirAndLandingReArms) {
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  PlayerControllerTPS* p = stage.controller;
  stage.Stick({0.f, 1.f});
  stage.Frames(10);
  ASSERT_NEAR(stage.speed(), 10.f, 1e-3f);

  p->OnJumpInput();  // on the ground: the jump
  EXPECT_FLOAT_EQ(p->_yVelocity, 40.f);
  EXPECT_FALSE(stage.motor->isStableOnGround());
  stage.Frames(5);
  EXPECT_GT(stage.position().y, 2.f);
  EXPECT_TRUE(p->canDive);
  EXPECT_TRUE(stage.jumpButton->interactable);
  EXPECT_EQ(stage.animator->currentStateName(), "Jump");

  p->OnJumpInput();  // in the air: the dive
  EXPECT_FALSE(p->canDive);
  EXPECT_FALSE(stage.jumpButton->interactable);
  EXPECT_FLOAT_EQ(p->_yVelocity, 30.f);
  EXPECT_FLOAT_EQ(stage.animator->speed(), 1.5f);
  EXPECT_NEAR(p->diveBoostEndTime, Time::time() + 3.f, 1e-4f);
  stage.Frames(3);
  EXPECT_NEAR(stage.speed(), 15.f, 1e-3f);  // the dive boost
  EXPECT_EQ(stage.animator->currentStateName(), "Dive");

  const float y = p->_yVelocity;
  p->OnJumpInput();  // a second air press does nothing
  EXPECT_FLOAT_EQ(p->_yVelocity, y);

  ASSERT_TRUE(stage.Land());
  stage.Frames();
  EXPECT_TRUE(p->canDive);
  EXPECT_TRUE(stage.jumpButton->interactable);
  EXPECT_FLOAT_EQ(stage.animator->speed(), 1.f);
  EXPECT_TRUE(stage.animator->GetBool("Grounded"));
  EXPECT_NEAR(stage.speed(), 15.f, 1e-3f);  // the boost outlives the landing, up to its 3 s

  // While the movement is locked the button does nothing.
  p->canMove = false;
  p->OnJumpInput();
  EXPECT_FLOAT_EQ(p->_yVelocity, 0.f);
  p->canMove = true;
  p->OnJumpInput();
  EXPECT_FLOAT_EQ(p->_yVelocity, 40.f);
}

TEST(Motor, TheDiveBoostEndsWithItsTimeOrWhenTheStickIsReleased) {
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  PlayerControllerTPS* p = stage.controller;
  stage.Stick({0.f, 1.f});
  stage.Frames(5);
  p->OnJumpInput();
  stage.Frames(5);
  p->OnJumpInput();
  stage.Seconds(2.8f);
  EXPECT_NEAR(stage.speed(), 15.f, 1e-3f);
  stage.Seconds(0.4f);  // past the 3 s
  EXPECT_NEAR(stage.speed(), 10.f, 1e-3f);

  // A nearly released stick ends it at once, and pushing again does not bring it back.
  ASSERT_TRUE(stage.Land());
  p->OnJumpInput();
  stage.Frames(5);
  p->OnJumpInput();
  stage.Frames(3);
  EXPECT_NEAR(stage.speed(), 15.f, 1e-3f);
  stage.Stick({0.f, 0.09f});  // squared length below 0.01
  stage.Frames(1);
  EXPECT_FLOAT_EQ(p->diveBoostEndTime, -1.f);
  stage.Stick({0.f, 1.f});
  stage.Frames(3);
  EXPECT_NEAR(stage.speed(), 10.f, 1e-3f);
}

TEST(Motor, PlacementTurnsAndMovesAtOnceAndPhysicsCanBeSwitchedOff) {
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  PlayerControllerTPS* p = stage.controller;
  p->SetPosition({5.f, 0.f, 7.f});
  EXPECT_EQ(stage.position(), Vector3(5.f, 0.f, 7.f));
  p->SetRotation(Math::Euler(0.f, 90.f, 0.f));
  EXPECT_NEAR(Math::Angle(stage.player->transform().forward(), Vec3::right), 0.f, 0.01f);
  p->LookAt({5.f, 40.f, -3.f}, 123.f);  // behind, far above: faced horizontally
  EXPECT_NEAR(Math::Angle(stage.player->transform().forward(), Vec3::back), 0.f, 0.01f);

  // Off: the motor leaves the motor system and the player stays put under the stick.
  stage.player->transform().SetLocalScale({2.f, 2.f, 2.f});
  p->EnablePhysics(false);
  EXPECT_EQ(stage.player->transform().localScale(), Vec3::one);
  EXPECT_FALSE(stage.world.GetModule<CharacterMotorSystem>().IsRegistered(*stage.motor));
  stage.Stick({0.f, 1.f});
  stage.Frames(10);
  EXPECT_NEAR(stage.position().x, 5.f, 1e-4f);
  // Moved while off (a ride), on again: it carries on from there.
  stage.player->transform().SetPosition({-3.f, 0.f, 2.f});
  p->EnablePhysics(true);
  EXPECT_TRUE(stage.world.GetModule<CharacterMotorSystem>().IsRegistered(*stage.motor));
  stage.Frames(10);
  EXPECT_GT(stage.position().x, -3.f + 0.5f);
  EXPECT_NEAR(stage.position().z, 2.f, 0.01f);
}

// ---- the body

// Copies of the footprint template under the trash container.
int Prints(const MotorStage& stage) {
  int n = 0;
  for (Transform* t : stage.game->trash->children()) n += t->gameObject().name().rfind("FootPrint", 0) == 0;
  return n;
}

TEST(Motor, FootprintsAreLeftInTheSnowZoneOnlyAndLastFiveSeconds) {
  for (const char* zone : {"ImperialRoad", "Hub", "IceLands", "icelands"}) {
    MotorStage stage;
    stage.game->trash = &stage.world.CreateObject("Trash")->transform();
    stage.game->currentZone = zone;
    const bool snow = std::string(zone) == "IceLands";
    stage.body->FootPrintLeft();
    stage.body->FootPrintRight();
    ASSERT_EQ(Prints(stage), snow ? 2 : 0) << zone;
    if (!snow) continue;
    Transform* left = stage.game->trash->GetChild(0);
    Transform* point = stage.body->_leftFootPrintPos.Get();
    ExpectNear(left->position(), point->position(), 1e-5f, "at the left foot");
    EXPECT_NEAR(Math::Angle(left->rotation(), point->rotation()), 0.f, 0.01f);
    stage.Seconds(4.9f);
    EXPECT_EQ(Prints(stage), 2);
    stage.Seconds(0.2f);
    EXPECT_EQ(Prints(stage), 0);
  }
}

TEST(Motor, TheWalkPrintsOneFootprintPerFootfall) {
  MotorStage stage;
  stage.game->trash = &stage.world.CreateObject("Trash")->transform();
  stage.game->currentZone = "IceLands";
  ASSERT_TRUE(stage.Land());
  stage.Stick({0.f, 0.5f});
  stage.Seconds(1.f);  // into the walk
  const int before = Prints(stage);
  stage.Seconds(2.f);  // two walk cycles of 1 s: four footfalls, whatever the blend's other clips pass
  EXPECT_EQ(Prints(stage) - before, 4);
}

TEST(Motor, TheBodyClearsItsHandsKicksAndEndsAMap) {
  MotorStage stage;
  CharacterTPS* body = stage.body;
  ASSERT_NE(body, nullptr);
  std::vector<Transform*> points = {body->rightHandPos.Get(), body->leftHandPos.Get(), body->leftFeetPos.Get(),
                                    body->rightFeetPos.Get()};
  for (Transform* t : points) {
    ASSERT_NE(t, nullptr);
    stage.world.CreateObject("Held", t);
    stage.world.CreateObject("Held", t);
  }
  const int before = stage.player->transform().childCount();
  body->ClearHands();
  for (Transform* t : points) EXPECT_EQ(t->childCount(), 0) << t->gameObject().name();
  // The body itself stays whole: fists, sandals and the footprint points are not held models.
  for (const char* part : {"Body/Hips/Spine/ArmR/HandR/Fist", "Body/Hips/Spine/ArmL/HandL/Fist",
                           "Body/Hips/LegL/FootL/Sandal", "Body/Hips/LegR/FootR/Print"})
    EXPECT_NE(stage.player->transform().Find(part), nullptr) << part;
  EXPECT_EQ(stage.player->transform().childCount(), before);

  ASSERT_TRUE(stage.Land());
  body->Kick();
  stage.Frames();
  EXPECT_EQ(stage.animator->currentStateName(), "Kick");
  stage.Seconds(1.f);
  EXPECT_EQ(stage.animator->currentStateName(), "Locomotion");

  stage.animator->SetFloat("SpeedY", 1.f);
  body->NextMap();
  EXPECT_FLOAT_EQ(stage.animator->GetFloat("SpeedY"), 0.f);  // rebound
  EXPECT_EQ(stage.game->state(), States::Home);
}

TEST(Motor, DeathPlaysOnceAndARevivalWalksAgain) {
  MotorStage stage;
  ASSERT_TRUE(stage.Land());
  stage.animator->SetBool("Dead", true);
  stage.Frames(60);
  EXPECT_EQ(stage.animator->currentStateName(), "Dead");
  stage.animator->SetTrigger("Jump");  // no jump animation over the body
  stage.Frames(2);
  EXPECT_EQ(stage.animator->currentStateName(), "Dead");
  stage.animator->SetBool("Dead", false);
  stage.Seconds(0.5f);
  EXPECT_EQ(stage.animator->currentStateName(), "Locomotion");
}

// ---- the real game

TEST(Motor, AFreshStartWalkedForFiveSecondsMovesAtTheWalkingSpeedAndSteps) {
  ResourceStore store{kGameContent};
  World world;
  OVBootstrapper::ExecuteOVManager(world);
  store.LoadScene(world, "Scenes/Main");
  auto play = [&](float seconds) { StepSeconds(world, seconds); };
  play(1.f);
  ASSERT_EQ(OVBehaviour::game()->state(), States::Playing);
  auto* player = OVBehaviour::player<PlayerTPS>();
  ASSERT_NE(player, nullptr);
  PlayerControllerTPS* p = player->controller.Get();
  ASSERT_NE(p, nullptr);
  CharacterMotor* motor = p->motor();
  ASSERT_TRUE(motor->isStableOnGround());

  // The HUD's move joystick, or one of our own while the scene has none.
  JoystickManagerTPS* joysticks = JoystickManagerTPS::Instance.Get();
  Joystick* stick = joysticks ? joysticks->moveJoystick.Get() : nullptr;
  if (!stick) {
    GameObject* g = world.CreateObject("TestJoysticks");
    stick = g->AddComponent<Joystick>();
    if (!joysticks) joysticks = g->AddComponent<JoystickManagerTPS>();
    joysticks->moveJoystick = stick;
  }
  Cam* c = OVBehaviour::cam();
  Vector3 forward = c && c->ovCamera ? c->ovCamera->transform().forward() : Vec3::forward;
  forward = Math::Normalized(Vector3{forward.x, 0.f, forward.z});

  // Listen to the body's footsteps beside the footstep sounds.
  struct Steps : Component {
    int heard = 0;
  };
  Animator* animator = p->animator();
  ASSERT_NE(animator, nullptr);
  auto* steps = animator->gameObject().AddComponent<Steps>();
  AnimationEvents::On(*steps, "Footstep", [steps](const AnimationEvent& e) { steps->heard += e.weight >= 0.5f; });

  // The road's far portal would carry the walk to the next map: lock the portals for the walk.
  for (const Ref<Portal>& portal : OVBehaviour::game()->map->portalsPoints)
    if (portal) portal->_isLocked = true;
  stick->SetExternalInput({0.f, 1.f});
  play(1.f);  // up to speed
  const Vector3 from = player->transform().position();
  bool grounded = true;
  for (int i = 0; i < 4 * 60; ++i) {
    world.Step(1.f / 60.f);
    grounded = grounded && motor->isStableOnGround();
  }
  const Vector3 moved = player->transform().position() - from;
  EXPECT_TRUE(grounded);
  EXPECT_NEAR(Math::Magnitude(moved), 4.f * p->baseMoveSpeed, 0.05f);
  EXPECT_NEAR(Math::Angle(moved, forward), 0.f, 0.1f);
  EXPECT_NEAR(moved.y, 0.f, 1e-3f);
  // The full stick blends into the run: two footfalls per cycle of 0.6 s.
  EXPECT_GE(steps->heard, 12);
  EXPECT_EQ(animator->currentStateName(), "Locomotion");
}

}  // namespace
}  // namespace fs::test
