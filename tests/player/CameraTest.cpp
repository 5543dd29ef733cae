// The third-person camera on the game's own camera rig and HUD: shakes, the orbit's swipes, pitch
// spring-back, limits and dive, the slow-motion shots in real time, focus shots and the lock view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/BattleManager.h"
#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "enemies/Enemy.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "player/CamTPS.h"
#include "player/CameraSwipeArea.h"
#include "player/JoystickManagerTPS.h"
#include "player/PlayerCameraController.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";
constexpr const char* kSwipe = "Canvas/MenuGame/Controls/SwipeArea";

// One run of the game, one second in (the first map is loaded and played).
struct CameraRun : ::testing::Test {
  ResourceStore store{kContent};
  World world;
  test::UiTestDriver ui{world};
  CamTPS* rig = nullptr;
  PlayerCameraController* orbit = nullptr;
  VirtualCamera* follow = nullptr;
  VirtualCamera* lock = nullptr;
  VirtualCamera* cutscene = nullptr;
  PlayerTPS* player = nullptr;
  BattleManager* battle = nullptr;
  CameraSwipeArea* swipe = nullptr;

  void SetUp() override {
    OVBootstrapper::ExecuteOVManager(world);
    ui.input().LoadBindings(store);
    store.LoadScene(world, "Scenes/Main");
    Play(1.f);
    rig = OVBehaviour::cam<CamTPS>();
    ASSERT_NE(rig, nullptr);
    orbit = rig->playerCameraScript.Get();
    follow = rig->playerVCam.Get();
    lock = rig->lockVCam.Get();
    cutscene = rig->cutsceneVCam.Get();
    ASSERT_TRUE(orbit && follow && lock && cutscene);
    player = OVBehaviour::player<PlayerTPS>();
    ASSERT_NE(player, nullptr);
    battle = player->battleManager.Get();
    if (!battle) battle = player->gameObject().GetComponent<BattleManager>();
    if (!battle) battle = player->gameObject().AddComponent<BattleManager>();
    player->battleManager = battle;
    swipe = JoystickManagerTPS::Instance->cameraSwipeArea.Get();
    ASSERT_NE(swipe, nullptr);
  }
  void TearDown() override { Time::SetTimeScale(1.f); }

  void Play(float seconds) { ui.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
  CameraBrain* brain() const { return rig->gameObject().GetComponent<CameraBrain>(); }
  float pitch() const { return orbit->_targetAngle.y; }
  float yaw() const { return orbit->_targetAngle.x; }
  float height() const { return static_cast<float>(world.screenHeight()); }
  float width() const { return static_cast<float>(world.screenWidth()); }
  // Frames of real time (1/60 s each) until the time scale has dropped and is back to 1.
  int FramesOfSlowMotion() {
    int frames = 0;
    bool slowed = Time::timeScale() != 1.f;
    while (frames < 1000) {
      ui.Frames();
      ++frames;
      slowed = slowed || Time::timeScale() != 1.f;
      if (slowed && Time::timeScale() == 1.f) break;
    }
    return frames;
  }
  Transform* Spot(const char* name, const Vector3& at) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPosition(at);
    return &g->transform();
  }
  Transform* Foe(const char* name, const Vector3& at) {
    Transform* t = Spot(name, at);
    t->gameObject().AddComponent<Enemy>();
    return t;
  }
};

TEST_F(CameraRun, AShakeUsesTheLockNoiseInLockModeAndEveryShakeResetsItsOwnCamera) {
  EXPECT_EQ(rig->noiseMainCam.Get(), follow);
  EXPECT_EQ(rig->noiseLockCam.Get(), lock);
  rig->CamShake(5.f, 5.f, 0.1f);
  EXPECT_FLOAT_EQ(follow->noiseAmplitudeGain, 5.f);
  EXPECT_FLOAT_EQ(follow->noiseFrequencyGain, 5.f);
  EXPECT_FLOAT_EQ(lock->noiseAmplitudeGain, 0.f);

  battle->isInLockMode = true;  // locked while the first shake runs
  rig->CamShake(3.f, 3.f, 0.3f);
  EXPECT_FLOAT_EQ(lock->noiseAmplitudeGain, 3.f);
  EXPECT_FLOAT_EQ(lock->noiseFrequencyGain, 3.f);
  EXPECT_FLOAT_EQ(follow->noiseAmplitudeGain, 5.f) << "the follow camera keeps shaking until its own reset";
  Play(0.15f);
  EXPECT_FLOAT_EQ(follow->noiseAmplitudeGain, 0.f);
  EXPECT_FLOAT_EQ(follow->noiseFrequencyGain, 0.f);
  EXPECT_FLOAT_EQ(lock->noiseAmplitudeGain, 3.f);
  Play(0.2f);
  EXPECT_FLOAT_EQ(lock->noiseAmplitudeGain, 0.f);

  // A newer, longer shake overwrites the gains, and the older shake's reset still ends it early.
  battle->isInLockMode = false;
  rig->CamShake(5.f, 5.f, 0.5f);
  Play(0.2f);
  rig->CamShake(2.f, 8.f, 2.f);
  EXPECT_FLOAT_EQ(follow->noiseFrequencyGain, 8.f);
  Play(0.35f);
  EXPECT_FLOAT_EQ(follow->noiseAmplitudeGain, 0.f);
}

TEST_F(CameraRun, AfterASwipeThePitchWaitsResetTimeThenSpringsBackAndTheYawStays) {
  const float rest = orbit->_defaultOffsetY;
  const float yaw0 = yaw();
  ASSERT_NEAR(pitch(), rest, 1e-4f);
  const Vector2 drag{108.f, 48.f};
  ui.Drag(kSwipe, drag);  // four moves, then the release
  EXPECT_FALSE(swipe->isInputHeld);
  EXPECT_EQ(swipe->input, Vector2(0.f)) << "cleared after every frame";
  // A full screen width of swipe turns by inputFactor.x degrees; the moves of every frame count.
  const float turned = drag.x / width() * orbit->inputFactor.x;
  const float tilted = Math::Clamp(rest + drag.y / height() * orbit->inputFactor.y, -40.f, 70.f);
  EXPECT_NEAR(yaw(), yaw0 + turned, 1e-3f);
  EXPECT_NEAR(pitch(), tilted, 1e-3f);
  ASSERT_GT(std::abs(tilted - rest), 2.f);

  for (int i = 0; i < 5; ++i) {  // 0.9 s: still where the player left it
    Play(0.18f);
    EXPECT_NEAR(pitch(), tilted, 1e-3f);
  }
  Play(0.2f);  // past resetTime (1 s)
  EXPECT_NEAR(pitch(), rest, 1e-4f);
  EXPECT_NEAR(yaw(), yaw0 + turned, 1e-3f) << "the yaw never springs back";
  Play(1.f);
  EXPECT_NEAR(orbit->_eulerAngles.x, rest, 0.05f);
  EXPECT_NEAR(orbit->_eulerAngles.y, yaw0 + turned, 0.05f);
}

TEST_F(CameraRun, TheStickPushedSidewaysDriftsTheYawAtAThirdOfRotSpeedPerSecond) {
  PlayerControllerTPS* motor = player->controller.Get();
  ASSERT_NE(motor, nullptr);
  const float before = yaw();
  // The stick held fully right; the motor reads it into moveInput (set here too, for the frame order).
  ui.SetJoystick("Canvas/MenuGame/Controls/MoveJoystick", {1.f, 0.f});
  for (int i = 0; i < 60; ++i) {
    motor->moveInput = {1.f, 0.f};
    ui.Frames();
  }
  ui.SetJoystick("Canvas/MenuGame/Controls/MoveJoystick", {0.f, 0.f});
  motor->moveInput = {0.f, 0.f};
  // 6 degrees a second (give or take the frames the thumb takes to land and lift)
  EXPECT_NEAR(yaw() - before, orbit->rotSpeed * 0.3f, 0.4f);
  float held = yaw();
  Play(0.5f);
  EXPECT_FLOAT_EQ(yaw(), held);
}

TEST_F(CameraRun, TheTargetPitchStaysWithinItsLimitsExceptFiveDuringADive) {
  const float rest = orbit->_defaultOffsetY;
  const float factor = orbit->inputFactor.y;
  ASSERT_LT(factor, 0.f) << "a swipe up looks up";
  const float screens[] = {0.f, 0.1f, -0.1f, 0.5f, -0.5f, 1.f, -1.f, 3.f, -3.f};
  for (float s : screens) {
    SCOPED_TRACE(s);
    Vector2 start = ui.CenterOf(kSwipe);
    ui.PressAt(start);  // the finger stays down: no spring-back while it does
    for (int i = 1; i <= 4; ++i) ui.MoveTo(start + Vector2(0.f, s * height() * float(i) / 4.f));
    EXPECT_NEAR(pitch(),
                Math::Clamp(rest + s * factor, PlayerCameraController::kMinPitch, PlayerCameraController::kMaxPitch),
                1e-3f);
    EXPECT_GE(pitch(), -40.f);
    EXPECT_LE(pitch(), 70.f);
    ui.Release();
    Play(1.2f);
    EXPECT_NEAR(pitch(), rest, 1e-4f);
  }

  // A dive looks ahead at 5 degrees whatever the finger does, pulls back and widens the view.
  PlayerControllerTPS* motor = player->controller.Get();
  ASSERT_NE(motor, nullptr);
  const float base = orbit->_baseDistance;
  const float fovBase = rig->_fovBase;
  Vector2 start = ui.CenterOf(kSwipe);
  ui.PressAt(start);
  ui.MoveTo(start - Vector2(0.f, height()));
  ASSERT_NEAR(pitch(), 70.f, 1e-3f);
  // A dive carries on while the stick is pushed: the other thumb holds it forward.
  ui.SetJoystick("Canvas/MenuGame/Controls/MoveJoystick", {0.f, 1.f});
  motor->moveInput = {0.f, 1.f};
  motor->diveBoostEndTime = Time::time() + 0.5f;
  ui.Frames();
  EXPECT_FLOAT_EQ(pitch(), PlayerCameraController::kDivePitch);
  EXPECT_FLOAT_EQ(follow->cameraDistance, base * 1.25f);
  ui.MoveTo(start - Vector2(0.f, 2.f * height()));
  EXPECT_FLOAT_EQ(pitch(), 5.f);
  Play(0.3f);
  EXPECT_GT(follow->fieldOfView, fovBase + 5.f);
  EXPECT_LE(follow->fieldOfView, fovBase + 10.f);
  Play(0.3f);  // the boost is over
  EXPECT_FLOAT_EQ(follow->cameraDistance, base);
  ui.SetJoystick("Canvas/MenuGame/Controls/MoveJoystick", {0.f, 0.f});
  ui.Release();
  Play(2.f);
  EXPECT_NEAR(follow->fieldOfView, fovBase, 0.05f);
  EXPECT_NEAR(pitch(), rest, 1e-4f);
}

TEST_F(CameraRun, KillShotsLastTheirRealTimeAndRestoreFullSpeed) {
  ASSERT_TRUE(rig->enableSlowMotion);
  Vector3 at = player->transform().position() + Vector3(0.f, 0.f, 12.f);
  Transform* enemy = Spot("FxEnemy", at);
  Vector3 eye = rig->ovCamera->transform().position();
  Vector3 left = at - enemy->right() * 10.f + enemy->up() * 2.f;
  Vector3 right = at + enemy->right() * 10.f + enemy->up() * 2.f;
  Vector3 nearer = Math::Distance(left, eye) < Math::Distance(right, eye) ? left : right;

  rig->SlowMotion(enemy);
  EXPECT_TRUE(cutscene->gameObject().activeInHierarchy());
  EXPECT_LT(Math::Distance(cutscene->transform().position(), nearer), 1e-3f);
  Play(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_EQ(brain()->activeCamera(), cutscene);
  EXPECT_LT(Math::Angle(cutscene->transform().forward(), at - cutscene->transform().position()), 0.5f);
  // 0.1 s at full speed, then 0.25 s of game time at a tenth: 2.6 s of real time.
  int frames = 30 + FramesOfSlowMotion();
  EXPECT_NEAR(frames / 60.f, 2.6f, 2.5f / 60.f);
  EXPECT_FALSE(cutscene->gameObject().activeInHierarchy());

  Play(1.f);
  rig->MiniSlowMo(enemy);
  EXPECT_FLOAT_EQ(follow->fieldOfView, 105.f);
  frames = FramesOfSlowMotion();
  EXPECT_NEAR(frames / 60.f, 0.5f, 2.5f / 60.f);  // 0.1 s, then 0.1 s at a quarter
  EXPECT_FLOAT_EQ(follow->fieldOfView, 95.f);
  Play(2.f);
  EXPECT_NEAR(follow->fieldOfView, rig->_fovBase, 0.1f);
}

TEST_F(CameraRun, WithSlowMotionSwitchedOffKillShotsChangeNothing) {
  rig->enableSlowMotion = false;
  Transform* enemy = Spot("FxEnemy", player->transform().position() + Vector3(0.f, 0.f, 12.f));
  float fov = follow->fieldOfView;
  rig->SlowMotion(enemy);
  rig->MiniSlowMo(enemy);
  for (int i = 0; i < 6; ++i) {
    Play(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(cutscene->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(follow->fieldOfView, fov);
  }
}

TEST_F(CameraRun, SetForwardPutsTheFollowCameraStraightBehindAtRestPitch) {
  const float rest = orbit->_defaultOffsetY;
  const Vector3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {-2, 0.5f, -1}};
  ui.Drag(kSwipe, {200.f, -150.f});  // the player had turned the camera away
  for (const Vector3& d : directions) {
    SCOPED_TRACE(::testing::Message() << d.x << "," << d.y << "," << d.z);
    orbit->SetForward(d);
    Vector3 flat = Math::Normalized(Vector3(d.x, 0.f, d.z));
    EXPECT_GE(yaw(), 0.f);
    EXPECT_LT(yaw(), 360.f);
    EXPECT_FLOAT_EQ(pitch(), rest);
    ui.Frames();
    Transform& t = follow->transform();
    Vector3 f = t.forward();
    EXPECT_LT(Math::Angle(Math::Normalized(Vector3(f.x, 0.f, f.z)), flat), 0.1f);
    EXPECT_NEAR(Math::DeltaAngle(0.f, t.eulerAngles().x), rest, 0.05f);
    // Behind the player: pulled back along the view from the point it frames.
    Vector3 framed = player->transform().position() + follow->followOffset;
    Vector3 back = t.position() - framed;
    EXPECT_LT(Math::Angle(back, -f), 0.5f);
    EXPECT_NEAR(Math::Magnitude(back), follow->cameraDistance, 0.05f);
    EXPECT_LT(Math::Dot(Math::Normalized(Vector3(back.x, 0.f, back.z)), flat), -0.99f);
  }
}

TEST_F(CameraRun, TheLockViewLetsGoWhileSwipingAndTheFollowCameraGoesOnFromIt) {
  Transform* enemy = Foe("FxEnemy", player->transform().position() + Vector3(14.f, 0.f, 4.f));
  {
    Log::Capture log;
    rig->SetLockedCamera(Spot("FxRock", enemy->position()));  // not an enemy
    EXPECT_FALSE(lock->gameObject().activeInHierarchy());
    EXPECT_EQ(log.Count("CamTPS: 'FxRock' is no enemy; the lock view stays off"), 1);
  }
  battle->isInLockMode = true;
  battle->lockedTarget = enemy;
  rig->SetLockedCamera(enemy);
  EXPECT_TRUE(lock->gameObject().activeInHierarchy());
  EXPECT_EQ(lock->lookAt.Get(), enemy);
  Play(1.f);
  EXPECT_EQ(brain()->activeCamera(), lock);
  Vector3 seen = rig->ovCamera->transform().eulerAngles();

  Vector2 start = ui.CenterOf(kSwipe);
  ui.PressAt(start);  // a finger on the swipe area: the follow camera takes over from the lock view
  EXPECT_FALSE(lock->gameObject().activeInHierarchy());
  EXPECT_NEAR(Math::DeltaAngle(yaw(), seen.y), 0.f, 1.f);
  EXPECT_LE(std::abs(yaw() - orbit->_eulerAngles.y), 180.f) << "the short way round";
  EXPECT_NEAR(pitch(), Math::DeltaAngle(0.f, seen.x), 1.f);
  ui.MoveTo(start + Vector2(40.f, 0.f));
  ui.Release();
  EXPECT_FALSE(battle->lockedTarget) << "letting go asks the lock for a target again";

  battle->isInLockMode = false;
  rig->SetLockedCamera(nullptr);
  EXPECT_FALSE(lock->gameObject().activeInHierarchy());
}

TEST_F(CameraRun, CutsceneShotsWinWhileActiveAndEndOnTheirOwn) {
  Transform* item = Spot("FxChest", player->transform().position() + Vector3(3.f, 0.f, 6.f));
  Transform* spot = Spot("FxSpot", player->transform().position() + Vector3(-4.f, 3.f, 0.f));
  Transform* foe = Foe("FxEnemy", player->transform().position() + Vector3(-6.f, 0.f, 9.f));
  battle->isInLockMode = true;
  battle->lockedTarget = foe;
  rig->SetLockedCamera(foe);  // even over the lock view
  rig->FocusCam(item, spot);
  Play(0.5f);
  EXPECT_EQ(brain()->activeCamera(), cutscene);
  EXPECT_LT(Math::Distance(cutscene->transform().position(), spot->position()), 1e-3f);
  EXPECT_LT(Math::Angle(cutscene->transform().forward(), item->position() - spot->position()), 0.5f);
  Play(1.1f);  // 1.5 s after the call
  EXPECT_FALSE(cutscene->gameObject().activeInHierarchy());
  EXPECT_EQ(brain()->activeCamera(), lock);
  rig->SetLockedCamera(nullptr);
  battle->isInLockMode = false;

  rig->FocusCamFollow(item, spot, false);  // held until told
  Play(3.f);
  EXPECT_TRUE(cutscene->gameObject().activeInHierarchy());
  rig->FocusCamFollow(item, spot, true);
  EXPECT_FALSE(cutscene->gameObject().activeInHierarchy());

  // A conversation places the camera on its mark; none gives the view back.
  Transform* mark = Spot("FxMark", Vector3(2.f, 4.f, 20.f));
  mark->SetRotation(Math::Euler(10.f, 200.f, 0.f));
  rig->SetCutsceneCamera(mark);
  Play(0.5f);
  EXPECT_LT(Math::Distance(cutscene->transform().position(), mark->position()), 1e-3f);
  EXPECT_LT(Math::Angle(cutscene->transform().rotation(), mark->rotation()), 0.01f);
  rig->SetCutsceneCamera(nullptr);
  EXPECT_FALSE(cutscene->gameObject().activeInHierarchy());
  EXPECT_EQ(cutscene->follow.Get(), &player->transform());
  Play(1.f);
  EXPECT_EQ(brain()->activeCamera(), follow);
}

TEST_F(CameraRun, ThePadsRightStickTurnsTheCameraAsFastOnEveryScreenSize) {
  InputBindings* bindings = ui.input().bindings();
  ASSERT_NE(bindings, nullptr);
  ASSERT_GT(bindings->lookScreens, 0.f);
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{720, 1600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    world.SetScreenSize(w, h);
    float before = yaw();
    ui.input().SetPadStick(PadStick::Right, {1.f, 0.f});
    Play(0.5f);
    EXPECT_TRUE(swipe->isInputHeld);
    ui.input().SetPadStick(PadStick::Right, {0.f, 0.f});
    ui.Frames();
    EXPECT_FALSE(swipe->isInputHeld);
    // Screen heights per second, over the width: the turn depends on the shape, not the pixels.
    float expected = bindings->lookScreens * float(h) / float(w) * orbit->inputFactor.x * 0.5f;
    EXPECT_NEAR(yaw() - before, expected, expected * 0.04f);
  }
}

TEST_F(CameraRun, AFieldOfViewBurstPeaksThenTheOrbitPullsItBack) {
  Tween* t = rig->DoFov(follow, 85.f, 0.5f);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->active());
  Play(0.5f);
  EXPECT_NEAR(follow->fieldOfView, 85.f, 0.5f);
  Play(2.f);
  EXPECT_NEAR(follow->fieldOfView, rig->_fovBase, 0.1f);
  EXPECT_EQ(rig->DoFov(nullptr, 85.f, 0.5f), nullptr);
}

}  // namespace
}  // namespace fs
