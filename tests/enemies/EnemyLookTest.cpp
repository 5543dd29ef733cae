// How enemies look from the game camera at 540x960: a hit turns a bandit red for a moment, a dying
// one is eaten away and then gone, and bars float over the enemies. With FS_ENEMY_LOOK set to a
// folder, the frames are also written there as PNGs (pack, hit flash, dissolve, health bars) for a
// look. Skips, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "enemies/EnemyStage.h"
#include "enemies/EnemyUnit.h"
#include "enemies/RoamBehaviour.h"
#include "player/CamTPS.h"
#include "support/OffscreenGl.h"

namespace fs {
namespace {

struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // Pixels that are plainly red (the flash colour) in the middle of the screen, below the HUD's bars.
  int RedPixels() const {
    int n = 0;
    for (int y = height / 3; y < height * 2 / 3; ++y)
      for (int x = 0; x < width; ++x) {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        n += rgba[i] > 170 && rgba[i + 1] < 90 && rgba[i + 2] < 90;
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
  Frame Shoot(EnemyStage& stage, const char* name) {
    Frame f;
    gl.Shoot(stage.world, f.rgba, "FS_ENEMY_LOOK", name);
    f.width = gl.width();
    f.height = gl.height();
    return f;
  }
};

// The player a few steps in front of the first road's pack, facing it; the pack has not noticed it.
void FacePack(EnemyStage& stage, float z) {
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  stage.PlacePlayer({0, 0, z});
  stage.Play(1.f);
}

TEST(EnemyLook, APackAHitFlashADissolveAndBars) {
  Look look;
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  EnemyStage stage;
  FacePack(stage, 48.5f);
  look.Shoot(stage, "enemies-pack");

  // Close up: one bandit stands in front of the player, on the road's ground away from the pack.
  EnemyUnit* bandit = stage.Spawn(
      "EN_Bandit", {18.8f, 0, 18.6f},
      [](EnemyUnit& u) { u.gameObject().GetComponent<RoamBehaviour>()->idleType = IdleType::Stand; }, 180);
  Ref<EnemyUnit> kept(bandit);
  stage.PlacePlayer({18, 0, 16});
  stage.Play(0.5f);
  stage.player()->invincible = true;
  Frame intact = look.Shoot(stage, "enemies-intact");
  // A plain hit through the intake (a weapon's strike would also draw its trail over the body).
  bandit->TakeDamage(4);
  bandit->FeedBackDamage(stage.player()->transform().forward(), false);
  stage.Play(0.07f);
  Frame flash = look.Shoot(stage, "enemies-hit-flash");
  EXPECT_GT(flash.RedPixels(), intact.RedPixels() + 1000);
  stage.Play(0.6f);
  // Still there: a fall into the water would have loaded the map again and taken the bandit with it.
  ASSERT_TRUE(kept);
  EXPECT_LT(bandit->health, bandit->_baseHealth);

  // Killed: 1.5 s later the body starts to dissolve; 4.5 s after death it is gone.
  bandit->TakeDamage(100);
  stage.Play(1.5f + 1.2f);
  Frame dissolving = look.Shoot(stage, "enemies-dissolve");
  stage.Play(2.f);
  Frame gone = look.Shoot(stage, "enemies-gone");
  EXPECT_GT(dissolving.Differences(gone), 500);
  EXPECT_GT(intact.Differences(gone), dissolving.Differences(gone));
}

TEST(EnemyLook, BarsOverTheArenaCrowd) {
  Look look;
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  EnemyStage stage;
  stage.game()->LoadMap("Arena", 0, 0);
  stage.Play(1.2f);
  stage.player()->invincible = true;
  // Hit in turn: each bar shows a different share.
  int i = 0;
  for (Enemy* e : stage.game()->map->enemies.Live()) e->TakeDamage(float(i++ % 4) * 3.f);
  stage.Play(0.5f);
  Frame crowd = look.Shoot(stage, "enemies-health-bars");
  EXPECT_GT(crowd.RedPixels(), 500);  // the bars' red fills
}

}  // namespace
}  // namespace fs
