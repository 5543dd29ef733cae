// Geysers: a group brings its geysers up in pairs, one pair a second; each platform shoots up, then
// bobs and wobbles. On the maps: the cloud stairs of "Sky Stairs" (water and thunder together) and
// the way up the cliff of "Geyser Shore" (water), ridden from the floor to the upper level.
#include <gtest/gtest.h>

#include <vector>

#include "core/DataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/ElementSlab.h"
#include "world/GeyserActivable.h"
#include "world/GeyserJump.h"
#include "world/GeyserScript.h"
#include "world/MultiInteract.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

TEST(GeyserActivable, SevenGeysersComeUpInPairsOnePairASecond) {
  WorldStage s("ImperialRoad", 0);
  GameObject* group = s.world().CreateObject("Geysers", &s.game()->map->transform());
  std::vector<GameObject*> geysers;
  for (int k = 0; k < 7; ++k) {
    geysers.push_back(s.world().CreateObject("Geyser" + std::to_string(k), &group->transform()));
    geysers.back()->SetActive(false);
  }
  group->AddComponent<GeyserActivable>()->Interaction();
  auto up = [&] {
    std::string u;
    for (GameObject* g : geysers) u += g->activeSelf() ? '1' : '0';
    return u;
  };
  const struct {
    float at;  // seconds after the interaction
    const char* up;
  } timeline[] = {{0.9f, "0000000"}, {1.1f, "1100000"}, {1.9f, "1100000"},
                  {2.1f, "1111000"}, {3.1f, "1111110"}, {4.1f, "1111111"}};
  float now = 0.f;
  for (const auto& t : timeline) {
    s.run->Play(t.at - now);
    now = t.at;
    EXPECT_EQ(up(), t.up) << "at " << t.at << " s";
  }
}

TEST(GeyserScript, ThePlatformShootsUpThenBobsAndWobbles) {
  WorldStage s("ImperialRoad", 0);
  GameObject* geyser = s.Spawn("World/Geyser", Vector3(20.f, 0.f, 0.f) + s.game()->map->transform().position());
  ASSERT_NE(geyser, nullptr);
  Transform* platform = geyser->GetComponent<GeyserScript>()->platform.Get();
  ASSERT_NE(platform, nullptr);
  s.run->Play(0.8f);
  EXPECT_NEAR(platform->localPosition().y, GeyserScript::kTop, 0.3f);
  float low = 100.f, high = -100.f;
  for (int i = 0; i < 240; ++i) {
    s.run->Play(1.f / 60.f);
    const float y = platform->localPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
    const Vector3 e = Math::EulerAngles(platform->localRotation());
    auto signedDeg = [](float d) { return d > 180.f ? d - 360.f : d; };
    ASSERT_LE(std::abs(signedDeg(e.x)), 10.5f);
    ASSERT_LE(std::abs(signedDeg(e.z)), 10.5f);
    ASSERT_NEAR(signedDeg(e.y), GeyserScript::kYaw, 1.f);
  }
  EXPECT_NEAR(low, GeyserScript::kLow, 0.1f);
  EXPECT_NEAR(high, GeyserScript::kTop, 0.1f);
}

bool AllDown(WorldStage& s, const std::string& group) {
  for (Transform* g : s.Find(group)->children())
    if (g->gameObject().activeSelf()) return false;
  return true;
}

// From the slab just lit: onto the first spring, ridden up as its pair comes; then a jump onto each
// next pair once it is up, and a last jump onto the upper level at `top`. Returns the heights stood
// on after each ride.
std::vector<float> Climb(WorldStage& s, const std::string& anchor, const Vector3& top) {
  const float lit = Time::time() - 0.15f;  // during the step onto the slab
  std::vector<float> heights;
  const std::string springs = anchor + "/Springs/Spring";
  EXPECT_TRUE(s.WalkTo(s.Find(springs + "0")->position(), 0.6f, 0.6f));
  for (int pair = 0; pair < 3; ++pair) {
    s.run->Play(lit + GeyserActivable::kFirstPairSeconds + static_cast<float>(pair) + 0.9f - Time::time());
    if (pair > 0) {  // a jump onto the pair just up
      EXPECT_TRUE(s.GroundJump());
      s.WalkTo(s.Find(springs + std::to_string(2 * pair))->position(), 1.5f, 0.8f);
      s.run->Play(0.3f);
    }
    heights.push_back(s.run->playerPosition().y);
  }
  EXPECT_TRUE(s.GroundJump());
  EXPECT_TRUE(s.WalkTo(top, 4.f));
  return heights;
}

TEST(GeyserShore, TheWaterSlabRaisesTheGeysersAndTheyAreRiddenUpTheCliff) {
  WorldStage s("Islands", 0);
  s.run->data()->SetElementUnlocked("Water");
  const std::string anchor = "Anchors/Anchor_Obstacles_0";
  ASSERT_NE(s.Find(anchor + "/Geysers"), nullptr);
  EXPECT_EQ(s.Find(anchor + "/Geysers")->childCount(), 6);
  EXPECT_TRUE(AllDown(s, anchor + "/Geysers"));
  const Vector3 top = s.Find("Anchors/Anchor_Enemies_4")->position();  // on the cliff top
  ASSERT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_0/WaterSlab", "231"));
  const std::vector<float> heights = Climb(s, anchor, top);
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_GT(heights[0], 3.f);  // the ride: the first pair tops out between 4 and 5.75
  EXPECT_GT(heights[1], heights[0] + 1.f);
  EXPECT_GT(heights[2], heights[1] + 1.f);
  EXPECT_NEAR(s.run->playerPosition().y, top.y, 0.5f);
}

TEST(SkyStairs, WaterAndThunderRaiseTheGeyserStairsToTheSummit) {
  WorldStage s("Clouds", 0);
  s.run->data()->SetElementUnlocked("Water");
  s.run->data()->SetElementUnlocked("Thunder");
  const std::string anchor = "Anchors/Anchor_Obstacles_0";
  ASSERT_NE(s.Find(anchor + "/Geysers"), nullptr);
  ASSERT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_1/ThunderSlab", "213"));
  s.run->Play(2.f);
  EXPECT_TRUE(AllDown(s, anchor + "/Geysers"));  // one slab of two
  ASSERT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_0/WaterSlab", "231"));
  const Vector3 portal = s.Find("Portals/Portal1")->position();
  const Vector3 last = s.Find(anchor + "/Springs/Spring4")->position();
  const std::vector<float> heights = Climb(s, anchor, Vector3(last.x, portal.y, portal.z - 16.f));
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_GT(heights[0], 7.f);
  EXPECT_GT(heights[2], portal.y - 3.f);
  EXPECT_NEAR(s.run->playerPosition().y, portal.y, 0.5f);  // on the summit, before the portal
}

// Bramble Pass: the geyser beyond the ravine waits for someone on its spring; a second later it
// comes up 5 and carries the player.
TEST(BramblePass, TheGeyserCarriesUpWhoeverStepsOnItsSpring) {
  WorldStage s("ImperialRoad", 1);
  const std::string anchor = "Anchors/Anchor_Obstacles_3";
  Transform* jump = s.Find(anchor + "/Geyser/GeyserJump");
  ASSERT_NE(jump, nullptr);
  s.run->Play(3.f);
  EXPECT_FALSE(jump->gameObject().activeSelf());  // not up at the map's start
  const Vector3 spring = s.Find(anchor + "/Spring")->position();
  s.PlaceAt(spring + Vector3(0.f, 0.5f, 6.f));
  ASSERT_TRUE(s.WalkTo(spring, 2.f, 0.5f));
  const float floor = s.run->playerPosition().y;
  s.run->Play(2.5f);
  EXPECT_TRUE(jump->gameObject().activeSelf());
  EXPECT_NEAR(s.run->playerPosition().y - floor, GeyserJump::kRise, 0.6f);
}

}  // namespace
}  // namespace fs
