// The progression screens' rules: talent chains bought in order and paid all or nothing, crafting and
// upgrading weapons, equipping, the traders and the exchange, the lucky spin's draw and the doubled
// loot panel.
#include <gtest/gtest.h>

#include <array>

#include "core/DataManager.h"
#include "core/Map.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/ChestRewardSlot.h"
#include "progression/CraftableItem.h"
#include "progression/DoubleReward.h"
#include "progression/Economy.h"
#include "progression/GoldGemSlot.h"
#include "progression/LuckySpinWheel.h"
#include "progression/MenuItems.h"
#include "progression/MenuTraderShop.h"
#include "progression/TalentSlot.h"
#include "progression/TraderCollectableSlot.h"
#include "progression/UILuckySpin.h"
#include "progression/UpgradeTree.h"
#include "progression/WeaponSlot.h"
#include "progression/WeaponsMenu.h"
#include "support/GameRun.h"

namespace fs {
namespace {

constexpr std::array<int, 10> kPrices{50, 40, 30, 25, 20, 15, 10, 10, 5, 5};  // slot 0 .. slot 9

UpgradeTree* NewChain(World& world, const std::string& key) {
  GameObject* o = world.CreateObject(key);
  for (int i = 0; i < 10; ++i) {
    GameObject* s = world.CreateObject("Talent" + std::to_string(i), &o->transform());
    auto* slot = s->AddComponent<TalentSlot>();
    slot->price = kPrices[static_cast<size_t>(i)];
    slot->bt = Ref<Button>(s->AddComponent<Button>());
  }
  auto* tree = o->AddComponent<UpgradeTree>();
  tree->upgradeData = key;
  return tree;
}

TEST(Talents, AChainIsBoughtFromItsLastSlotAndEachNeedsThePrevious) {
  test::Economy e;
  e.Start();
  UpgradeTree* tree = NewChain(e.world, "HealthTalent");
  e.world.Step(1.f / 60.f);
  struct Case {
    int level;
    const char* available;  // the one available slot index, or none
  };
  for (Case c : {Case{0, "9"}, Case{3, "6"}, Case{9, "0"}, Case{10, ""}}) {
    SCOPED_TRACE(c.level);
    e.data->SetInt("HealthTalent", c.level);
    tree->UpdateTree();
    std::string available;
    for (size_t i = 0; i < tree->talentSlots.size(); ++i)
      if (tree->talentSlots[i]->available) available += std::to_string(i);
    EXPECT_EQ(available, c.available);
    for (size_t i = 0; i < tree->talentSlots.size(); ++i)  // acquired and unavailable slots take no tap
      EXPECT_EQ(tree->talentSlots[i]->bt->interactable, tree->talentSlots[i]->available);
  }
}

TEST(Talents, APurchasePaysItsGemsFirstAndTooFewGemsBuyNothing) {
  test::Economy e;
  e.data->SetInt("PLAYERGEMS", 12);
  e.Start();
  UpgradeTree* tree = NewChain(e.world, "SpeedTalent");
  e.world.Step(1.f / 60.f);
  TalentSlot* first = tree->talentSlots[9].Get();
  first->Buy();  // 5 gems
  EXPECT_EQ(e.data->GetInt("SpeedTalent", 0), 1);
  EXPECT_EQ(e.data->GetPlayerGems(), 7);
  EXPECT_TRUE(tree->talentSlots[8]->available);
  first->Buy();  // no longer the next slot: nothing
  EXPECT_EQ(e.data->GetInt("SpeedTalent", 0), 1);
  tree->talentSlots[8]->Buy();  // 5 more
  EXPECT_EQ(e.data->GetPlayerGems(), 2);
  tree->talentSlots[7]->Buy();  // 10 gems needed, 2 held: refused, the level stays
  EXPECT_EQ(e.data->GetInt("SpeedTalent", 0), 2);
  EXPECT_EQ(e.data->GetPlayerGems(), 2);
  EXPECT_TRUE(tree->talentSlots[7]->available);
}

TEST(Talents, ABoughtTalentChangesThePlayerAtOnce) {
  GameRun run;
  run.Play(1.f);
  MoneyManager::Instance->AddGems(100, false);
  UpgradeTree* speed = NewChain(run.world, "SpeedTalent");
  run.Play(0.1f);
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  for (int i = 9; i >= 3; --i) speed->talentSlots[static_cast<size_t>(i)]->Buy();  // level 7
  speed->talentSlots[2]->Buy();                                                    // level 8: 30 gems, 10 held
  EXPECT_EQ(run.data()->GetInt("SpeedTalent", 0), 7);
  EXPECT_FLOAT_EQ(p->controller->baseMoveSpeed, 25.f);
  EXPECT_FLOAT_EQ(p->controller->sprintSpeed, 7.f);
  EXPECT_EQ(run.data()->GetPlayerGems(), 100 - 5 - 5 - 10 - 10 - 15 - 20 - 25);
}

}  // namespace
}  // namespace fs
