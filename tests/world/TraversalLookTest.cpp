// How the traversal moves look from the game camera at 540x960 on "Gate of Winds": the hang-glider
// over the chasm, a stomp's impact and a ride in the forward current. With FS_TRAVERSAL_LOOK set to
// a folder, the frames are also written there as PNGs for a look. Skips, saying why, where no GL
// context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/CamTPS.h"
#include "support/LookFrame.h"
#include "world/GateOfWindsStage.h"
#include "world/ZoneController.h"

namespace fs {
namespace {

// Pixels of the wind colour (#b8f5c8: pale, green above red and blue) anywhere on screen.
int WindPixels(const LookFrame& f) {
  return f.Count([](int r, int g, int b) { return g > 200 && g > r + 25 && g > b + 20 && r > 120; });
}
// Greenish pixels (the glider's wings, lit or in shade) in the band about the player's head (the
// camera frames a glider a little higher or lower with the run-up's speed).
int WingPixels(const LookFrame& f) {
  return f.CountIn(f.width / 5, f.height * 3 / 10, f.width * 4 / 5, f.height * 3 / 5,
                   [](int r, int g, int b) { return g > r + 10 && g > b + 5; });
}

TEST(TraversalLook, TheGliderAStompAndATornadoRide) {
  Look look("FS_TRAVERSAL_LOOK");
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
  LookFrame before = look.Shoot(run, "traversal-before-glide");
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
  LookFrame glide = look.Shoot(run, "traversal-glide");
  EXPECT_GT(WingPixels(glide), WingPixels(before) + 2000) << WingPixels(glide) << " " << WingPixels(before);

  // A stomp from the glide: the impact on the far side.
  run.Stick({0.f, 0.f});
  run.player()->battleManager->Attack();
  ASSERT_TRUE(run.Landed());
  run.Play(0.1f);
  LookFrame stomp = look.Shoot(run, "traversal-stomp");
  run.Play(1.5f);
  LookFrame after = look.Shoot(run, "traversal-after-stomp");
  EXPECT_GT(stomp.Differences(after, 40, 2), 1000);  // the burst is gone a moment later

  // The forward current's ride across the chasm, half way.
  run.Place({-24.f, 0.5f, 0.f}, 0.f);
  ASSERT_TRUE(run.Landed());
  run.Stick({0.f, 1.f});
  for (int i = 0; i < 120 && run.controller()->canMove; ++i) run.Play(1.f / 60.f);
  run.Stick({0.f, 0.f});
  ASSERT_FALSE(run.controller()->canMove);
  run.Play(0.9f);
  LookFrame ride = look.Shoot(run, "traversal-tornado-ride");
  EXPECT_GT(WindPixels(ride), 500);  // the goal's ring under the glider
  run.Play(1.5f);

  // The up-current beside the high ledge, seen from the road.
  run.Place({4.f, 0.5f, 20.f}, 90.f);
  ASSERT_TRUE(run.Landed());
  run.Play(1.f);
  LookFrame column = look.Shoot(run, "traversal-up-current");
  EXPECT_GT(WindPixels(column), 500);  // the funnel's rings
}

}  // namespace
}  // namespace fs
