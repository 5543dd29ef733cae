// The zone's activation by its badge: the log line, both sounds half a second apart, the dojo at
// once, the mask and the shield growing linearly over `timer`, the sensei when the mask has grown;
// a zone waits for its badge during its mission and shows itself activated on other visits.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "quests/MissionSO.h"
#include "world/WorldStage.h"
#include "world/ZoneController.h"

namespace fs {
namespace {

TEST(ZoneController, TheBadgeWidensTheMaskGrowsTheShieldAndShowsTheSensei) {
  WorldStage s("ImperialRoad", 2);
  auto* zone = s.Get<ZoneController>("Anchors/Anchor_Obstacles_2/ZoneArena");
  ASSERT_NE(zone, nullptr);
  RenderSettings* mask = zone->drmZone.Get();
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(zone->activated);  // waiting for the badge
  EXPECT_EQ(mask->maskRadius, zone->drmStartRadius);
  EXPECT_FALSE(zone->dojo->activeSelf());
  zone->timer = 3.f;
  const float start = Time::time(), from = mask->maskRadius;
  Log::Capture log;
  EXPECT_EQ(ZoneController::ActivateZoneInMap(), zone);
  EXPECT_EQ(log.Count("Zone Activated;"), 1);
  EXPECT_TRUE(zone->dojo->activeSelf());
  s.run->Play(1.5f);
  EXPECT_NEAR(mask->maskRadius, from + (zone->drmMaxScale - from) / 2, (zone->drmMaxScale - from) * 0.02f);
  EXPECT_NEAR(zone->shield->localScale().x, zone->maxScale / 2, zone->maxScale * 0.03f);
  s.run->Play(1.4f);
  EXPECT_FALSE(zone->sensei->activeSelf());
  s.run->Play(0.2f);
  EXPECT_TRUE(zone->sensei->activeSelf());
  EXPECT_FLOAT_EQ(mask->maskRadius, zone->drmMaxScale);
  EXPECT_NEAR(zone->shield->localScale().y, zone->maxScale, 1e-3f);
  const SoundHeard* ting = s.FirstHeard("TingAttack");
  const SoundHeard* unlock = s.FirstHeard("UnlockSensei");
  ASSERT_NE(ting, nullptr);
  ASSERT_NE(unlock, nullptr);
  EXPECT_NEAR(ting->at - start, 0.f, 0.02f);
  EXPECT_NEAR(unlock->at - ting->at, 0.5f, 0.05f);
}

TEST(ZoneController, OutsideItsMissionTheZoneShowsActivatedFromTheStart) {
  WorldStage s("ImperialRoad", 2);
  auto* zone = s.Get<ZoneController>("Anchors/Anchor_Obstacles_2/ZoneArena");
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->activated);
  // The same map while the player follows another mission than the zone's.
  MissionSO other;
  s.player()->currentMission = Ref<MissionSO>(&other);
  s.game()->ReloadMapTuto();
  s.run->Play(6.f);
  zone = s.Get<ZoneController>("Anchors/Anchor_Obstacles_2/ZoneArena");
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->activated);
  EXPECT_TRUE(zone->sensei->activeSelf());
  s.player()->currentMission = Ref<MissionSO>();
}

TEST(ZoneController, EveryMapWithAnElementBadgeOtherThanFrostHasOne) {
  struct MapCase {
    const char* zone;
    int map;
  };
  for (MapCase m : {MapCase{"ImperialRoad", 2}, MapCase{"Forest", 1}, MapCase{"Islands", 1}}) {
    SCOPED_TRACE(std::string(m.zone) + "/" + std::to_string(m.map));
    WorldStage s(m.zone, m.map);
    EXPECT_NE(s.game()->map->gameObject().GetComponentInChildren<ZoneController>(true), nullptr);
  }
}

}  // namespace
}  // namespace fs
