// How the living world's rides look from the game camera at 540x960: a geyser of "Geyser Shore"
// carrying the player up the cliff, the wind ship halfway across the lake of "Whispering Woods" and
// the floor of "Sunken Grove" blinking before it sinks. With FS_WORLD_LOOK set to a folder, the
// frames are also written there as PNGs for a look. Skips, saying why, where no GL context can be
// made.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "enemies/Enemy.h"
#include "player/CamTPS.h"
#include "support/LookFrame.h"
#include "world/DroppableTerrainController.h"
#include "world/WindShip.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

// Water-blue pixels (the geyser columns and pools: blue well above red).
int WaterPixels(const LookFrame& f) {
  return f.Count([](int r, int g, int b) { return b > 150 && b > r + 60 && g > r; });
}
// Strong red pixels (the blinking floor).
int RedPixels(const LookFrame& f) {
  return f.Count([](int r, int g, int b) { return r > 150 && r > g + 70 && r > b + 70; });
}

TEST(WorldLook, AGeyserRideTheWindShipAndTheCollapsingArena) {
  Look look("FS_WORLD_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  {
    WorldStage s("Islands", 0);
    if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
    s.run->data()->SetElementUnlocked("Water");
    ASSERT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_0/WaterSlab", "231"));
    LookFrame before = look.Shoot(*s.run, "world-geyser-lit");
    ASSERT_TRUE(s.WalkTo(s.Find("Anchors/Anchor_Obstacles_0/Springs/Spring0")->position(), 0.6f, 0.6f));
    s.run->Play(2.2f);  // the first pair up, the second coming
    LookFrame ride = look.Shoot(*s.run, "world-geyser-ride");
    EXPECT_GT(s.run->playerPosition().y, 3.f);
    EXPECT_GT(WaterPixels(ride), WaterPixels(before) + 1000) << WaterPixels(ride) << " " << WaterPixels(before);
  }
  {
    WorldStage s("Forest", 0);
    if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
    s.run->data()->SetElementUnlocked("Wind");
    auto* ship = s.Get<WindShip>("Anchors/Anchor_Obstacles_1/WindShip");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_1/WindSlab", "321"));
    s.run->Play(3.2f);
    ASSERT_TRUE(ship->_riding);
    LookFrame sail = look.Shoot(*s.run, "world-wind-ship");
    s.run->Play(2.5f);
    LookFrame ashore = look.Shoot(*s.run, "world-wind-ship-ashore");
    EXPECT_GT(sail.Differences(ashore), 5000);  // the ride's own camera, then the player's
  }
  {
    WorldStage s("Forest", 1);
    if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
    auto* arena = s.Get<DroppableTerrainController>("Anchors/Anchor_Obstacles_4/CollapsingArena");
    ASSERT_NE(arena, nullptr);
    s.PlaceAt(Vector3(0.f, 0.5f, -10.f) + s.game()->map->transform().position());
    s.run->Play(1.f);
    LookFrame whole = look.Shoot(*s.run, "world-arena-whole");
    arena->enemy->health = arena->dropfloat;
    s.run->Play(0.25f);
    LookFrame blink = look.Shoot(*s.run, "world-arena-blink");
    EXPECT_GT(RedPixels(blink), RedPixels(whole) + 2000) << RedPixels(blink) << " " << RedPixels(whole);
    s.run->Play(9.f);
    look.Shoot(*s.run, "world-arena-sinking");
  }
}

}  // namespace
}  // namespace fs
