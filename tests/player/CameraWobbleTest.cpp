// The follow camera moves with the character as it is drawn (between physics steps), so a player
// walking straight ahead holds still on screen at any frame rate, and the camera moves every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/OVBootstrapper.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/Camera.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";

struct Wobble {
  float pixels = 0;     // largest distance of the drawn character from where it sits on average
  int stillFrames = 0;  // frames in which the camera did not move
  int frames = 0;
  float walked = 0;  // metres the character covered while measured
};

// Walks the player straight ahead at `hz` frames a second and measures where the drawn character
// lands on the screen frame after frame.
Wobble Measure(float hz) {
  ResourceStore store{kContent};
  World world;
  test::UiTestDriver ui{world, 1.f / hz};
  OVBootstrapper::ExecuteOVManager(world);
  ui.input().LoadBindings(store);
  store.LoadScene(world, "Scenes/Main");
  auto seconds = [&](float s) { return static_cast<int>(std::lround(s * hz)); };
  ui.Frames(seconds(1.f));  // the first map is loaded and played
  PlayerTPS* player = OVBehaviour::player<PlayerTPS>();
  if (!player || !player->controller) return {};
  CharacterMotor* motor = player->controller->motor();
  ui.SetJoystick("Canvas/MenuGame/Controls/MoveJoystick", {0.f, 1.f});
  ui.Frames(seconds(0.75f));  // up to walking speed, the camera settled behind

  Wobble w;
  std::vector<Vector2> points;
  Vector3 start = motor->InterpolatedPosition(), lastCamera{NAN};
  for (int i = 0; i < seconds(0.75f); ++i) {
    ui.Frames();
    Camera* camera = Camera::main();
    if (!camera) return {};
    Vector3 at = camera->transform().position();
    if (at == lastCamera) ++w.stillFrames;
    lastCamera = at;
    Vector3 p = camera->WorldToScreenPoint(motor->InterpolatedPosition() + Vector3{0.f, 1.f, 0.f});
    points.emplace_back(p.x, p.y);
  }
  w.frames = static_cast<int>(points.size());
  w.walked = Math::Distance(start, motor->InterpolatedPosition());
  Vector2 mean{0.f};
  for (const Vector2& p : points) mean += p / static_cast<float>(points.size());
  for (const Vector2& p : points) w.pixels = std::max(w.pixels, glm::length(p - mean));
  ui.SetJoystick("Canvas/MenuGame/Controls/MoveJoystick", {0.f, 0.f});
  return w;
}

TEST(CameraWobble, AWalkingCharacterHoldsStillOnScreenAtEveryFrameRate) {
  // 50 matches the physics steps; 60 and 144 fall between them (none or two steps in some frames).
  for (float hz : {50.f, 60.f, 144.f}) {
    Wobble w = Measure(hz);
    SCOPED_TRACE(std::to_string(static_cast<int>(hz)) + " Hz: " + std::to_string(w.pixels) + " px wobble, " +
                 std::to_string(w.stillFrames) + " of " + std::to_string(w.frames) + " frames with a still camera, " +
                 std::to_string(w.walked) + " m walked");
    ASSERT_GT(w.frames, 0);
    EXPECT_GT(w.walked, 3.f);  // it did walk: a still picture proves nothing
    EXPECT_LT(w.pixels, 0.25f);
    EXPECT_EQ(w.stillFrames, 0);
  }
}

}  // namespace
}  // namespace fs
