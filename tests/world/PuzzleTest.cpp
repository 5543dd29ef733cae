// The puzzles of the map sheets, played from their start: sign the element, walk onto the slab, walk
// on. Frozen Shrine: fire melts the icebergs across the way, frost shows the hidden chest. Whispering
// Woods: a fire slab and a wind slab together open the portal to the next grove. Sky Stairs: its
// water and thunder slabs count together.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/Map.h"
#include "core/Portal.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/ElementSlab.h"
#include "world/MultiInteract.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

TEST(FrozenShrine, FireMeltsTheIcebergsAcrossTheWay) {
  WorldStage s("IceLands", 0);
  const Vector3 beyond(0.f, 0.f, 45.f);
  EXPECT_FALSE(s.WalkTo(beyond, 8.f));
  EXPECT_LT(s.run->playerPosition().z, 27.f);  // held by the icebergs
  s.Sign("123");
  EXPECT_TRUE(s.WalkTo(s.Find("Anchors/Anchor_Slabs_0/FireSlab")->position(), 8.f, 0.8f));
  s.run->Play(6.f);
  EXPECT_EQ(s.Find("Anchors/Anchor_Obstacles_0/Icebergs/Icebergs")->childCount(), 0);
  EXPECT_TRUE(s.WalkTo(beyond, 10.f));
}

TEST(FrozenShrine, FrostOnItsSlabShowsTheHiddenChest) {
  WorldStage s("IceLands", 0);
  Transform* chest = s.Find("Anchors/Anchor_Chests_0/Chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(chest->gameObject().activeSelf());
  s.run->data()->SetElementUnlocked("Frost");
  s.PlaceAt(Vector3(-24.f, 0.5f, 40.f));
  s.Sign("123");  // fire does nothing here
  EXPECT_TRUE(s.WalkTo(s.Find("Anchors/Anchor_Slabs_1/FrostSlab")->position(), 4.f, 0.8f));
  s.run->Play(0.5f);
  EXPECT_FALSE(chest->gameObject().activeSelf());
  s.Sign("132");
  ASSERT_EQ(s.elements()->currentElementType, ElementType::frost);
  s.run->Play(0.3f);
  EXPECT_TRUE(chest->gameObject().activeSelf());
  EXPECT_TRUE(OVBehaviour::cam<CamTPS>()->cutsceneVCam->isLive());  // the shot of the chest
  s.run->Play(2.f);
  EXPECT_FALSE(OVBehaviour::cam<CamTPS>()->cutsceneVCam->isLive());
}

TEST(WhisperingWoods, AFireSlabAndAWindSlabTogetherOpenThePortal) {
  WorldStage s("Forest", 0);
  s.run->data()->SetElementUnlocked("Wind");
  auto* portal = s.Get<Portal>("Portals/Portal1");
  ASSERT_NE(portal, nullptr);
  EXPECT_TRUE(portal->_isLocked);
  s.PlaceAt(Vector3(0.f, 0.5f, 70.f));
  s.Sign("123");
  EXPECT_TRUE(s.WalkTo(s.Find("Anchors/Anchor_Slabs_2/FireSlab")->position(), 6.f, 0.8f));
  s.run->Play(0.3f);
  EXPECT_TRUE(portal->_isLocked);  // one of two
  s.Sign("321");
  EXPECT_TRUE(s.WalkTo(s.Find("Anchors/Anchor_Slabs_3/WindSlab")->position(), 6.f, 0.8f));
  s.run->Play(0.3f);
  EXPECT_FALSE(portal->_isLocked);
  s.run->Play(2.f);
  s.WalkTo(portal->transform().position(), 12.f, 0.2f);
  s.run->Play(2.f);
  ASSERT_TRUE(s.game()->map);
  EXPECT_EQ(s.game()->currentMap, "1");
}

TEST(SkyStairs, TheWaterAndThunderSlabsCountTogether) {
  WorldStage s("Clouds", 0);
  auto* counter = s.Get<MultiInteract>("Anchors/Anchor_Slabs_0/Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->activationNumber, 2);
  s.run->data()->SetElementUnlocked("Water");
  s.run->data()->SetElementUnlocked("Thunder");
  EXPECT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_0/WaterSlab", "231"));
  EXPECT_EQ(counter->currentActivation, 1);
  EXPECT_TRUE(s.LightSlab("Anchors/Anchor_Slabs_1/ThunderSlab", "213"));
  EXPECT_EQ(counter->currentActivation, 2);
  EXPECT_EQ(counter->interactions, 1);  // the counter fired
  EXPECT_TRUE(s.Get<ElementSlab>("Anchors/Anchor_Slabs_1/ThunderSlab")->_onceActivated);
}

}  // namespace
}  // namespace fs
