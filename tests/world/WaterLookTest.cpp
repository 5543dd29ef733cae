// The water plane's two looks: the cloud sea at 2482 on the Clouds maps other than 0, the water at -5
// everywhere else, switched on every map start.
#include <gtest/gtest.h>

#include "core/WaterTP.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

TEST(WaterTP, TheCloudSeaOnTheUpperCloudsMapsAndTheWaterElsewhere) {
  struct Case {
    const char* zone;
    int map;
    bool cloudSea;
  };
  for (Case c : {Case{"Clouds", 0, false}, Case{"Clouds", 1, true}, Case{"ImperialRoad", 1, false}}) {
    SCOPED_TRACE(std::string(c.zone) + "/" + std::to_string(c.map));
    WorldStage s(c.zone, c.map);
    WaterTP* water = s.game()->waterTP.Get();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->transform().position().y, c.cloudSea ? WaterTP::kCloudSeaHeight : WaterTP::kWaterHeight);
    ASSERT_TRUE(water->waterCloud && water->waterNormal);
    EXPECT_EQ(water->waterCloud->activeSelf(), c.cloudSea);
    EXPECT_EQ(water->waterNormal->activeSelf(), !c.cloudSea);
  }
}

}  // namespace
}  // namespace fs
