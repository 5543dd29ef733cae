// The golden chest's reward panel: its draw (coins, gems and up to three materials, never herbs), its
// lines (coins first, gems second, materials after; missing lines skipped) and the claim that pays it
// once, all in one go.
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "progression/ChestRewardSlot.h"
#include "progression/ChestRewards.h"
#include "progression/Economy.h"

namespace fs {
namespace {

ChestRewardSlot* NewLine(World& world, const char* name, Transform* parent) {
  GameObject* o = world.CreateObject(name, parent);
  auto* line = o->AddComponent<ChestRewardSlot>();
  line->tAmount = Ref<Text>(world.CreateObject("Amount", &o->transform())->AddComponent<Text>());
  return line;
}

TEST(GoldenChest, ThePanelDrawsCoinsGemsAndAFewMaterialsButNeverHerbs) {
  test::Economy e;
  e.Start();
  GameObject* panel = e.world.CreateObject("ChestRewards");
  panel->SetActive(false);
  auto* rewards = panel->AddComponent<ChestRewards>();
  GameObject* slots = e.world.CreateObject("Slots", &panel->transform());
  rewards->slotsParent = Ref<Transform>(&slots->transform());
  ChestRewardSlot* coins = NewLine(e.world, "Coins", &slots->transform());
  ChestRewardSlot* gems = NewLine(e.world, "Gems", &slots->transform());
  rewards->slot = Ref<GameObject>(&NewLine(e.world, "Material", nullptr)->gameObject());
  std::set<int> counts;
  for (int draw = 0; draw < 200; ++draw) {
    panel->SetActive(true);  // each enable draws afresh
    e.world.Step(1.f / 60.f);
    EXPECT_GE(rewards->coinsReward, 10);
    EXPECT_LT(rewards->coinsReward, 200);
    EXPECT_GE(rewards->gemsReward, 1);
    EXPECT_LE(rewards->gemsReward, 4);
    EXPECT_EQ(coins->value, rewards->coinsReward);
    EXPECT_EQ(gems->value, rewards->gemsReward);
    counts.insert(static_cast<int>(rewards->materialRewards.size()));
    for (const RequieredMaterials& m : rewards->materialRewards) {
      EXPECT_GE(m.item, CollectableItems::Copper);
      EXPECT_LE(m.item, CollectableItems::Meat);  // Herb comes after Meat
      EXPECT_EQ(m.neededCount, 1);
    }
    EXPECT_EQ(slots->transform().childCount(), 2 + static_cast<int>(rewards->materialRewards.size()));
    panel->SetActive(false);
    e.world.Step(1.f / 60.f);
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

TEST(GoldenChest, TheClaimPaysOnceAndAPanelWithoutLinesStillWorks) {
  test::Economy e;
  e.Start();
  GameObject* panel = e.world.CreateObject("ChestRewards");
  auto* rewards = panel->AddComponent<ChestRewards>();  // no slot parent, no lines: they are skipped
  e.world.Step(1.f / 60.f);
  rewards->coinsReward = 150;
  rewards->gemsReward = 3;
  rewards->materialRewards = {{CollectableItems::Iron, 1}, {CollectableItems::Iron, 1}, {CollectableItems::Gear, 1}};
  rewards->ClaimRewards();
  EXPECT_EQ(e.data->GetPlayerCoins(), 150);
  EXPECT_EQ(e.data->GetPlayerGems(), 3);
  EXPECT_EQ(e.Count(CollectableItems::Iron), 2);
  EXPECT_EQ(e.Count(CollectableItems::Gear), 1);
  EXPECT_FALSE(panel->activeSelf());
  rewards->ClaimRewards();  // a second press pays nothing more
  EXPECT_EQ(e.data->GetPlayerCoins(), 150);
  EXPECT_EQ(e.Count(CollectableItems::Iron), 2);
}

}  // namespace
}  // namespace fs
