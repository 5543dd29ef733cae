// Camera rig: projection between screen and world, the brain's choice among active virtual cameras,
// blends, follow framing and deterministic noise.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/CameraRig.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/World.h"
#include "support/Stepping.h"

namespace fs {
namespace {

// Checks the path from virtual cameras to the picture: a brain picks one among the active virtual
// cameras, blends towards it and writes pose and field of view to the real camera, whose
// projection is tested separately. The Rig fixture puts camera and brain on one object, and the
// tests change virtual cameras, step frames and read that object back. Changes show only after a
// step, and a blend uses one frame to notice the switch before it advances, which is why the frame
// counts below are often one more than the time suggests.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CameraProjection, ScreenAndWorldRoundTrip) {
  World world;
  GameObject* g = world.CreateObject("Main Camera");
  g->SetTag("MainCamera");
  Camera* cam = g->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->fieldOfView = 60;
  struct Pose {
    Vector3 position, euler;
  } poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 8, -12}, {25, 40, 0}}, {{-5, 2, 7}, {-10, 200, 15}}};
  // These are in the camera's own space, so z is the depth that the screen point has to carry.
  const Vector3 points[] = {{0, 0, 5}, {1, -2, 9}, {-30, 4, 60}, {0.5f, 0.5f, 0.31f}};
  for (const Pose& pose : poses) {
    g->transform().SetPositionAndRotation(pose.position, Math::Euler(pose.euler));
    for (const Vector3& local : points) {
      Vector3 world_ = g->transform().TransformPoint(local);
      Vector3 screen = cam->WorldToScreenPoint(world_);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      // Goes back from x, y and the depth in z; without the depth a screen point would stand for a
      // whole ray.
      ExpectNear(cam->ScreenToWorldPoint(screen), world_, 2e-3f, "round trip");
      Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
      ExpectNear(Math::Normalized(world_ - ray.origin), ray.direction, 1e-4f, "ray");
    }
  }
  // Straight ahead is the screen's centre; the top of the field of view is the top edge.
  g->transform().SetPositionAndRotation(Vec3::zero, Math::Identity());
  // The expected values belong to a screen of 540 x 960, whose centre is (270, 480).
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
  // Half of the 60 degree field of view is 30, so at depth 10 the upper edge is about 5.77 above
  // the axis.
  float top = 10.f * std::tan(30.f * Math::Deg2Rad);
  ExpectNear(cam->WorldToScreenPoint({0, top, 10}), {270, 960, 10}, 1e-2f);
  // The field of view is vertical; sideways the edge shrinks with the aspect, 5.77 x 540 / 960, or
  // about 3.25, and lands on x = 540.
  ExpectNear(cam->WorldToScreenPoint({top * 540.f / 960.f, 0, 10}), {540, 480, 10}, 1e-2f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -4}).z, 0.f);  // behind
  // An off-screen camera uses its target size.
  cam->targetSize = {256, 256};
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {128, 128, 10}, 1e-3f);
  // The clip matrix agrees with the projection: the near plane maps to depth -1, the far to 1.
  Vector4 nearClip = cam->projectionMatrix() * Vector4(0, 0, cam->nearClipPlane, 1);
  Vector4 farClip = cam->projectionMatrix() * Vector4(0, 0, cam->farClipPlane, 1);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.f, 1e-4f);
}

struct Rig : ::testing::Test {
  World world;
  // Members are built in order of declaration, so the world must stay above this object, and the
  // object above its two components.
  GameObject* camObject = world.CreateObject("Main Camera");
  Camera* cam = camObject->AddComponent<Camera>();
  CameraBrain* brain = camObject->AddComponent<CameraBrain>();

  VirtualCamera* Virtual(const char* name, int priority, Vector3 position, Vector3 euler = Vec3::zero) {
    GameObject* g = world.CreateObject(name);
    g->transform().SetPositionAndRotation(position, Math::Euler(euler));
    VirtualCamera* v = g->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  void Frames(int n) { StepFrames(world, n); }
};

TEST_F(Rig, BrainFilmsTheActiveCameraOfHighestPriority) {
  // With a cut the switch is complete after one frame, so each step below can compare positions at
  // once.
  brain->blendEase = BlendEase::Cut;
  VirtualCamera* follow = Virtual("Follow", 10, {0, 2, -5});
  VirtualCamera* lock = Virtual("Lock", 20, {1, 2, -5});
  VirtualCamera* cutscene = Virtual("Cutscene", 30, {2, 2, -5});
  // Both start switched off, before the first frame, so that the brain begins with the follow
  // camera alone.
  lock->gameObject().SetActive(false);
  cutscene->gameObject().SetActive(false);
  struct Step {
    const char* change;
    std::function<void()> apply;
    VirtualCamera* expected;
  } steps[] = {
      {"only follow active", [] {}, follow},
      {"lock over follow", [&] { lock->gameObject().SetActive(true); }, lock},
      {"cutscene wins whenever active", [&] { cutscene->gameObject().SetActive(true); }, cutscene},
      {"cutscene off: back to lock", [&] { cutscene->gameObject().SetActive(false); }, lock},
      {"an equal priority: the latest activated",
       [&] {
         // Raises the camera to the same 20 as the lock camera, so priority no longer decides and
         // the move to the top does.
         follow->SetPriority(20);
         follow->MoveToTopOfPrioritySubqueue();
       },
       follow},
      {"a disabled camera does not count", [&] { follow->SetEnabled(false); }, lock},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.change);
    // Each step builds on the state the earlier ones left, so their order matters: the last one
    // falls back to the lock camera only because the cutscene camera was switched off before.
    s.apply();
    Frames(1);
    EXPECT_EQ(brain->activeCamera(), s.expected);
    ExpectNear(camObject->transform().position(), s.expected->transform().position(), 1e-5f);
    EXPECT_TRUE(s.expected->isLive());
  }
  // No active camera: the rendering camera stays where it was.
  lock->gameObject().SetActive(false);
  // The lock camera was the last active one; the tolerance of zero below means the pose must not
  // change at all.
  Vector3 before = camObject->transform().position();
  Frames(2);
  EXPECT_EQ(brain->activeCamera(), nullptr);
  ExpectNear(camObject->transform().position(), before, 0.f);
}

TEST_F(Rig, BlendMidpointAndTheForwardTheMotorReads) {
  VirtualCamera* a = Virtual("A", 10, {0, 0, 0});
  a->fieldOfView = 40;
  Frames(1);
  VirtualCamera* b = Virtual("B", 20, {10, 0, 0}, {0, 90, 0});
  b->fieldOfView = 80;
  // The blend lasts one second, so the 30 frames stepped below are half of it.
  b->blendInTime = 1.f;
  for (BlendEase ease : {BlendEase::Linear, BlendEase::EaseInOut}) {
    SCOPED_TRACE(int(ease));
    brain->blendEase = ease;
    // Matters from the second round on, as the end of each round switches B off.
    b->gameObject().SetActive(true);
    Frames(1);  // the switch is seen: the blend starts from A
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(camObject->transform().position(), {0, 0, 0}, 1e-5f);
    Frames(30);
    // Linear and eased progress agree at the half-way point, so both rounds can share these
    // expectations.
    EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-4f);
    ExpectNear(camObject->transform().position(), {5, 0, 0}, 1e-3f);
    // A looks along +Z and B along +X, so half way the camera is turned by 45 degrees.
    ExpectNear(camObject->transform().forward(), Math::Normalized(Vector3(1, 0, 1)), 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 60.f, 1e-3f);
    Frames(30);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(camObject->transform().position(), {10, 0, 0}, 1e-5f);
    // Cuts back to A in one frame, so the next easing starts from the same place.
    b->gameObject().SetActive(false);
    brain->blendEase = BlendEase::Cut;
    Frames(1);
  }
  // Interrupted half way: the way back starts from the pose on screen, not from B.
  brain->blendEase = BlendEase::Linear;
  // A is given no blend time of its own here, so the way back takes this default.
  brain->defaultBlendTime = 1.f;
  b->gameObject().SetActive(true);
  // One frame to see the switch and 30 to reach the middle, x = 5.
  Frames(31);
  b->gameObject().SetActive(false);
  Frames(1);
  ExpectNear(camObject->transform().position(), {5, 0, 0}, 1e-3f);
  Frames(30);
  // Half of the way from 5 to A at 0. A blend that started from B at 10 would be at 5 here.
  ExpectNear(camObject->transform().position(), {2.5f, 0, 0}, 1e-3f);
}

TEST_F(Rig, FollowFramesTheTargetAndLookAtTurnsTheCamera) {
  GameObject* player = world.CreateObject("Player");
  player->transform().SetPosition({0, 0, 10});
  GameObject* anchor = world.CreateObject("forwardAnchor");
  // Level with the framed point (0, 1.5, 10) and straight along +X from it, so turning towards it
  // keeps the camera's forward flat.
  anchor->transform().SetPosition({10, 1.5f, 10});
  VirtualCamera* follow = Virtual("Follow", 10, {0, 0, 0}, {0, 90, 0});
  follow->SetFollow(&player->transform());
  follow->followOffset = {0, 1.5f, 0};
  follow->cameraDistance = 4;
  Frames(1);
  // Turned by its own angles (an orbit script would set them), pulled back along its forward.
  ExpectNear(camObject->transform().position(), {-4, 1.5f, 10}, 1e-4f);
  // Along the same forward, 5 back from x = 0 gives x = -5.
  follow->SetCameraDistance(5);  // set per frame by gameplay (a dive pulls back)
  follow->SetLookAt(&anchor->transform());
  Frames(3);
  ExpectNear(camObject->transform().forward(), {1, 0, 0}, 1e-4f);
  ExpectNear(camObject->transform().position(), {-5, 1.5f, 10}, 1e-4f);
}

TEST_F(Rig, NoiseIsDeterministicAndStillAtZeroGains) {
  VirtualCamera* v = Virtual("Follow", 10, {1, 2, 3}, {10, 20, 0});
  v->noiseAmplitudeGain = 0;
  v->noiseFrequencyGain = 0;
  Frames(1);
  Vector3 p0 = camObject->transform().position();
  Quaternion r0 = camObject->transform().rotation();
  Frames(120);
  // Compares exactly and over 120 frames, so even a tiny drift would show.
  EXPECT_EQ(camObject->transform().position(), p0);
  EXPECT_EQ(Math::Angle(camObject->transform().rotation(), r0), 0.f);
  ExpectNear(p0, {1, 2, 3}, 1e-6f);

  // With gains on it shakes within its amplitudes, the same on every run.
  auto shake = [](World& w, int frames) {
    GameObject* c = w.CreateObject("Cam");
    c->AddComponent<Camera>();
    c->AddComponent<CameraBrain>();
    // Stands at the origin, so the recorded positions are the shake itself.
    VirtualCamera* vc = w.CreateObject("V")->AddComponent<VirtualCamera>();
    vc->noiseAmplitudeGain = 2;
    vc->noiseFrequencyGain = 3;
    std::vector<Vector3> path;
    for (int i = 0; i < frames; ++i) {
      w.Step(1 / 60.f);
      path.push_back(c->transform().position());
    }
    return path;
  };
  World w1, w2;
  // Each run has its own world and the second starts after the first has ended, so equal paths
  // show that the noise carries nothing over between them.
  auto a = shake(w1, 90), b = shake(w2, 90);
  EXPECT_EQ(a, b);
  // Two cameras that stand still would match as well; the length of the path proves that there was
  // movement.
  float moved = 0.f;
  for (size_t i = 1; i < a.size(); ++i) moved += Math::Distance(a[i], a[i - 1]);
  EXPECT_GT(moved, 0.1f);
  for (const Vector3& p : a) {
    // The sideways shake stays within 0.2 at a gain of 2, and depth gets none.
    EXPECT_LE(std::fabs(p.x), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(p.z), 1e-5f);
  }
  // Starts below zero, so negative times are held to the same range of -1 to 1.
  for (float t = -5.f; t < 5.f; t += 0.37f) EXPECT_LE(std::fabs(CameraNoise::Value(t, 7)), 1.f);
  EXPECT_EQ(CameraNoise::Value(3.f, 7), 0.f);
}

}  // namespace
}  // namespace fs
