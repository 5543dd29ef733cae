// How the traversal moves look from the game camera at 540x960 on "Gate of Winds": the hang-glider
// over the chasm, a stomp's impact and a ride in the forward current. With FS_TRAVERSAL_LOOK set to
// a folder, the frames are also written there as PNGs for a look. Skips, saying why, where no GL
// context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/CamTPS.h"
#include "support/OffscreenGl.h"
#include "world/GateOfWindsStage.h"
#include "world/ZoneController.h"

namespace fs {
namespace {

struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // Pixels of the wind colour (#b8f5c8: pale, green above red and blue) anywhere on screen.
  int WindPixels() const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
      n += g > 200 && g > r + 25 && g > b + 20 && r > 120;
    }
    return n;
  }
  // Greenish pixels (the glider's wings, lit or in shade) in the band about the player's head (the
  // camera frames a glider a little higher or lower with the run-up's speed).
  int WingPixels() const {
    int n = 0;
    for (int y = height * 3 / 10; y < height * 3 / 5; ++y)
      for (int x = width / 5; x < width * 4 / 5; ++x) {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        n += g > r + 10 && g > b + 5;
      }
    return n;
  }
  int Differences(const Frame& other) const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4)
      n += std::abs(int(rgba[i]) - int(other.rgba[i])) + std::abs(int(rgba[i + 1]) - int(other.rgba[i + 1])) > 40;
    return n;
  }
};

struct Look {
  OffscreenGl gl;
  std::string skip;
  Look() {
    std::string error;
    if (!gl.Open(540, 960, error)) skip = "no GL context on the offscreen driver: " + error;
  }
  Frame Shoot(GameRun& run, const char* name) {
    Frame f;
    gl.Shoot(run.world, f.rgba, "FS_TRAVERSAL_LOOK", name);
    f.width = gl.width();
    f.height = gl.height();
    return f;
  }
};

TEST(TraversalLook, TheGliderAStompAndATornadoRide) {
  Look look;
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  GateOfWindsStage run;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  // In colour, as once its badge is picked up (the zone waits drained until then).
  ASSERT_NE(ZoneController::ActivateZoneInMap(), nullptr);
  run.Play(2.f);

  // The glide over the chasm.
  run.Place({-34.f, 0.5f, -4.f}, 0.f);
  ASSERT_TRUE(run.Landed());
  run.Play(0.5f);
  Frame before = look.Shoot(run, "traversal-before-glide");
  run.Wind();
  run.Stick({0.f, 1.f});
  for (int i = 0; i < 600 && run.at().z < 12.f; ++i) run.Play(1.f / 60.f);
  run.controller()->OnJumpInput();
  run.Play(0.2f);
  run.controller()->OnJumpInput();
  run.Play(0.7f);
  run.Stick({0.f, 0.3f});
  run.Play(0.3f);
  ASSERT_TRUE(run.jumps()->_windJump);
  Frame glide = look.Shoot(run, "traversal-glide");
  EXPECT_GT(glide.WingPixels(), before.WingPixels() + 2000) << glide.WingPixels() << " " << before.WingPixels();

  // A stomp from the glide: the impact on the far side.
  run.Stick({0.f, 0.f});
  run.player()->battleManager->Attack();
  ASSERT_TRUE(run.Landed());
  run.Play(0.1f);
  Frame stomp = look.Shoot(run, "traversal-stomp");
  run.Play(1.5f);
  Frame after = look.Shoot(run, "traversal-after-stomp");
  EXPECT_GT(stomp.Differences(after), 1000);  // the burst is gone a moment later

  // The forward current's ride across the chasm, half way.
  run.Place({-24.f, 0.5f, 0.f}, 0.f);
  ASSERT_TRUE(run.Landed());
  run.Stick({0.f, 1.f});
  for (int i = 0; i < 120 && run.controller()->canMove; ++i) run.Play(1.f / 60.f);
  run.Stick({0.f, 0.f});
  ASSERT_FALSE(run.controller()->canMove);
  run.Play(0.9f);
  Frame ride = look.Shoot(run, "traversal-tornado-ride");
  EXPECT_GT(ride.WindPixels(), 500);  // the goal's ring under the glider
  run.Play(1.5f);

  // The up-current beside the high ledge, seen from the road.
  run.Place({4.f, 0.5f, 20.f}, 90.f);
  ASSERT_TRUE(run.Landed());
  run.Play(1.f);
  Frame column = look.Shoot(run, "traversal-up-current");
  EXPECT_GT(column.WindPixels(), 500);  // the funnel's rings
}

}  // namespace
}  // namespace fs
