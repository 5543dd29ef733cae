// The progression screens' rules: talent chains bought in order and paid all or nothing, crafting and
// upgrading weapons, equipping, the traders and the exchange, the lucky spin's draw and the doubled
// loot panel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuRewardPortal.h"
#include "core/Portal.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/ChestRewardSlot.h"
#include "progression/CollectableItemSlot.h"
#include "progression/CollectableManager.h"
#include "progression/CraftableItem.h"
#include "progression/DoubleReward.h"
#include "progression/Economy.h"
#include "progression/ExperienceManager.h"
#include "progression/GoldGemSlot.h"
#include "progression/ItemSlot.h"
#include "progression/LuckySpinWheel.h"
#include "progression/MenuCollectables.h"
#include "progression/MenuInventory.h"
#include "progression/MenuItems.h"
#include "progression/MenuTraderShop.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenKit.h"
#include "progression/ScreenOpeners.h"
#include "progression/TalentSlot.h"
#include "progression/TraderCollectableSlot.h"
#include "progression/UILuckySpin.h"
#include "progression/UpgradeTree.h"
#include "progression/WeaponSlot.h"
#include "progression/WeaponsMenu.h"
#include "support/GameRun.h"

namespace fs {
namespace {

// The index is the slot's place in the chain, and a chain is bought from slot 9 down to slot 0, so
// the list reads backwards: the first level costs 5, the tenth 50, the whole chain 210. The
// balances expected below are worked out from these numbers, so a changed price changes them too.
constexpr std::array<int, 10> kPrices{50, 40, 30, 25, 20, 15, 10, 10, 5, 5};  // slot 0 .. slot 9

// Builds the pieces of a screen for a test: objects carrying a component, under a parent when
// given; a screen built switched off starts (enables) when the test shows it.
struct Build {
  // Held by reference, so a Build must not outlive its world. The objects it makes belong to that
  // world, which is why a temporary such as `Build{e.world}` is enough to add one component.
  World& world;

  GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  template <class T>
  T* Add(const std::string& name, GameObject* parent = nullptr) {
    return Object(name, parent)->AddComponent<T>();
  }
  template <class T>
  T* Hidden(const std::string& name) {
    // The object is switched off before the component is added, so the test can fill in the
    // component's references first and let it enable with all of them in place.
    GameObject* o = Object(name);
    o->SetActive(false);
    return o->AddComponent<T>();
  }
  Ref<Button> ButtonOn(GameObject* o) { return Ref<Button>(o->AddComponent<Button>()); }
  template <class T>
  Ref<T> RefTo(const std::string& name, GameObject* parent) {
    return Ref<T>(Add<T>(name, parent));
  }
};

// Makes a chain of ten priced slots, each a child of the chain's object with a button of its own,
// and then the tree over them. The callers let the world run for a moment before they use
// `talentSlots`, so the tree has started by then with its key set.
UpgradeTree* NewChain(World& world, const std::string& key) {
  Build build{world};
  GameObject* o = build.Object(key);
  for (int i = 0; i < 10; ++i) {
    auto* slot = build.Add<TalentSlot>("Talent" + std::to_string(i), o);
    slot->price = kPrices[static_cast<size_t>(i)];
    slot->bt = build.ButtonOn(&slot->gameObject());
  }
  auto* tree = o->AddComponent<UpgradeTree>();
  tree->upgradeData = key;
  return tree;
}

// With a stored level n the slot on offer is 9 - n: level 3 offers slot 6, level 9 offers slot 0,
// and level 10 gives -1, so nothing is left to buy.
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
    // The level is written straight to the store, not bought, so the tree has to be told to read
    // it again with UpdateTree.
    e.data->SetInt("HealthTalent", c.level);
    tree->UpdateTree();
    // Collects the index of each available slot, so a second available slot fails the comparison
    // as well: "96" is not "9".
    std::string available;
    for (size_t i = 0; i < tree->talentSlots.size(); ++i)
      if (tree->talentSlots[i]->available) available += std::to_string(i);
    EXPECT_EQ(available, c.available);
    for (size_t i = 0; i < tree->talentSlots.size(); ++i)  // acquired and unavailable slots take no tap
      EXPECT_EQ(tree->talentSlots[i]->bt->interactable, tree->talentSlots[i]->available);
  }
}

// The 12 gems pay for two levels at 5 each and leave 2, which is short of the 10 that the third
// one costs. Buy is called directly and not through the button, so the refusals have to come from
// Buy itself and not from a button that takes no tap.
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
  // A refused purchase leaves the slot on offer, so it can be bought later once there are enough
  // gems.
  EXPECT_TRUE(tree->talentSlots[7]->available);
}

TEST(Talents, ABoughtTalentChangesThePlayerAtOnce) {
  GameRun run;
  run.Play(1.f);
  MoneyManager::Instance->AddGems(100, false);
  UpgradeTree* speed = NewChain(run.world, "SpeedTalent");
  run.Play(0.1f);
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  // Slots 9 to 3 cost 5 + 5 + 10 + 10 + 15 + 20 + 25 = 90 of the 100 gems. The values on the
  // controller are checked in the same run with no frame in between, so each purchase has to apply
  // itself.
  for (int i = 9; i >= 3; --i) speed->talentSlots[static_cast<size_t>(i)]->Buy();  // level 7
  speed->talentSlots[2]->Buy();                                                    // level 8: 30 gems, 10 held
  EXPECT_EQ(run.data()->GetInt("SpeedTalent", 0), 7);
  EXPECT_FLOAT_EQ(p->controller->baseMoveSpeed, 25.f);
  EXPECT_FLOAT_EQ(p->controller->sprintSpeed, 7.f);
  EXPECT_EQ(run.data()->GetPlayerGems(), 100 - 5 - 5 - 10 - 10 - 15 - 20 - 25);
}

// What the talent chains change on the player.
struct TalentValues {
  float hp, extraHP, shieldHP, moveSpeed, sprintSpeed, jumpForce;
  // Compares the six floats exactly; one changed value is enough to make two readings unequal,
  // which is all the check for a change needs, since each chain touches different values.
  bool operator==(const TalentValues&) const = default;
};

// Reads the player of the game that is running now, so it needs a live GameRun. The result is a
// plain copy and stays valid after that run has ended.
TalentValues Read() {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  return {p->baseHP,
          p->baseExtraHP,
          p->baseShieldHP,
          p->controller->baseMoveSpeed,
          p->controller->sprintSpeed,
          p->controller->jumpForce};
}

// Buys the levels in one game, then starts a second game whose store holds nothing but the
// resulting level, and compares the player of both. This keeps two paths in agreement: the change
// made at the moment of purchase and the one worked out from the stored level at the start.
TEST(Talents, EachChainChangesThePlayerAtOnceAndARestartGivesTheSame) {
  struct Case {
    const char* key;
    int levels;  // bought one by one
  };
  for (Case c : {Case{"HealthTalent", 4}, Case{"HealthTalent", 10}, Case{"SpeedTalent", 7}, Case{"JumpTalent", 10}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.levels));
    // Declared outside both blocks because the values are compared after the two games are gone.
    // Each block ends its game before the next begins, as the player and the managers are reached
    // through static access.
    TalentValues bought{}, fresh{};
    {
      GameRun run;
      run.Play(1.f);
      MoneyManager::Instance->AddGems(1000, false);
      UpgradeTree* chain = NewChain(run.world, c.key);
      run.Play(0.1f);
      const TalentValues before = Read();
      // Four levels take slots 9, 8, 7 and 6 in that order; any other order would be refused,
      // because each slot needs the one before it. The 1000 gems cover a full chain of 210.
      for (int i = 0; i < c.levels; ++i) chain->talentSlots[static_cast<size_t>(9 - i)]->Buy();
      // Stops here if a purchase was refused, since the comparison with the restarted game would
      // then be made at the wrong level.
      ASSERT_EQ(run.data()->GetInt(c.key, 0), c.levels);
      bought = Read();
      EXPECT_FALSE(bought == before) << "the purchases change the player at once";
    }
    {
      auto progress = KeyValueStore::InMemory();
      // Written before the game is built, so the player starts with the level already stored. This
      // goes to the raw store, where the key carries the profile's number; access through `data`
      // above uses the key without it.
      progress->SetInt(std::string(c.key) + "1", c.levels);  // the stored key of the first profile
      GameRun restarted(std::move(progress));
      restarted.Play(1.f);
      fresh = Read();
    }
    // Compared one by one and not with ==, so that a failure names the value that differs.
    EXPECT_EQ(fresh.hp, bought.hp);
    EXPECT_EQ(fresh.extraHP, bought.extraHP);
    EXPECT_EQ(fresh.shieldHP, bought.shieldHP);
    EXPECT_EQ(fresh.moveSpeed, bought.moveSpeed);
    EXPECT_EQ(fresh.sprintSpeed, bought.sprintSpeed);
    EXPECT_EQ(fresh.jumpForce, bought.jumpForce);
  }
}

// The materials suffice from the start and only the coins are one short, 149 of 150, so the first
// attempt shows that a cost which can be met in part takes nothing at all.
TEST(Weapons, CraftingOwnsTheWeaponOnlyWhenTheWholeCostIsPaid) {
  test::Economy e;
  e.Start();
  CraftableItem* katana = Build{e.world}.Add<CraftableItem>("Katana");
  katana->craftedItemName = "Katana";
  katana->requieredMaterials = {
      {CollectableItems::Iron, 2}, {CollectableItems::Copper, 3}, {CollectableItems::Coin, 150}};
  e.items->SaveItem(CollectableItems::Iron, 2, false);
  e.items->SaveItem(CollectableItems::Copper, 3, false);
  e.money->AddCoins(149, false);
  EXPECT_FALSE(katana->Craft());  // one coin short: nothing paid, nothing owned
  EXPECT_EQ(e.Count(CollectableItems::Iron), 2);
  EXPECT_EQ(e.data->GetInt("Consumable_Katana", 0), 0);
  // A weapon that was never crafted has the level -1; crafting stores level 0. Ownership is kept
  // under a key of its own, apart from the level.
  EXPECT_EQ(katana->StoredLevel(), -1);
  e.money->AddCoins(1, false);
  EXPECT_TRUE(katana->Craft());
  EXPECT_EQ(e.data->GetInt("Consumable_Katana", 0), 1);
  EXPECT_EQ(katana->StoredLevel(), 0);
  EXPECT_EQ(e.data->GetPlayerCoins(), 0);
  EXPECT_EQ(e.Count(CollectableItems::Copper), 0);
  EXPECT_FALSE(katana->Craft());  // owned: crafted once only
  EXPECT_EQ(e.data->GetInt("Consumable_Katana", 0), 1);
}

// Levels 0 to 3 can be upgraded, which makes 4 the top level. The cost of each step comes from the
// game's weapon table, so this test needs a whole GameRun where crafting gets by with the economy
// alone.
TEST(Weapons, UpgradesRunWhileTheLevelIsThreeOrLessAndTheCostIsMet) {
  GameRun run;  // the game's weapon table
  run.Play(0.5f);
  DataManager* data = run.data();
  // Ownership and level are stored directly, which skips crafting and its cost.
  data->SetInt("Consumable_Katana", 1);
  data->SetInt("Consumable_Level_Katana", 0);
  CraftableItem* katana = Build{run.world}.Add<CraftableItem>("Katana");
  katana->craftedItemName = "Katana";
  // "3Ir-1Go-200in" at level 0
  EXPECT_EQ(katana->NextCost(),
            (RequirementList{{CollectableItems::Iron, 3}, {CollectableItems::Gold, 1}, {CollectableItems::Coin, 200}}));
  CollectableManager::Instance->SaveItem(CollectableItems::Iron, 3, false);
  CollectableManager::Instance->SaveItem(CollectableItems::Gold, 1, false);
  // Iron and gold are enough and only the coins are missing; the count of iron afterwards shows
  // that the materials were not taken before the coins were checked.
  EXPECT_FALSE(katana->Upgrade());  // no coins
  EXPECT_EQ(katana->StoredLevel(), 0);
  EXPECT_EQ(CollectableManager::GetCount(CollectableItems::Iron), 3);
  MoneyManager::Instance->AddCoins(200, false);
  EXPECT_TRUE(katana->Upgrade());
  EXPECT_EQ(katana->StoredLevel(), 1);
  EXPECT_EQ(CollectableManager::GetCount(CollectableItems::Iron), 0);
  data->SetInt("Consumable_Level_Katana", 4);
  EXPECT_FALSE(katana->CanUpgrade());
  EXPECT_TRUE(katana->NextCost().empty());  // the top level shows no cost lines
  // Plenty of coins, so a lack of them cannot be the reason for the refusal at the top level.
  MoneyManager::Instance->AddCoins(100000, false);
  EXPECT_FALSE(katana->Upgrade());
  EXPECT_EQ(katana->StoredLevel(), 4);
}

// Follows a choice from the menu to the stored name and on to the weapon in the player's hands.
// The Bo is stored as owned at level 0 beforehand, while the Katana is left without an entry, so
// one slot can be equipped and the other cannot.
TEST(Weapons, EquippingPlacesTheWeaponInTheHandsAndStoresIt) {
  GameRun run;
  run.Play(0.5f);
  run.data()->SetInt("Consumable_Bo", 1);
  run.data()->SetInt("Consumable_Level_Bo", 0);
  Build build{run.world};
  auto* menu = build.Hidden<WeaponsMenu>("Weapons");
  GameObject* tab = &menu->gameObject();
  GameObject* equip = build.Object("Equip", tab);
  menu->bEquip = build.ButtonOn(equip);
  menu->tEquip = build.RefTo<Text>("Label", equip);
  std::vector<WeaponSlot*> slots;
  for (const char* name : {"Fist", "Katana", "Bo"}) {
    auto* slot = build.Add<WeaponSlot>(name, tab);
    slot->weaponName = name;
    // The name is made a std::string first, because == on two char pointers would compare
    // addresses and not letters.
    slot->isFist = std::string(name) == "Fist";
    slots.push_back(slot);
  }
  // Shown only now, with the button, its label and the slots in place, so the menu finds them all
  // when it enables.
  tab->SetActive(true);
  run.Play(0.1f);
  EXPECT_FALSE(equip->activeSelf());
  menu->Select(slots[1]);  // never crafted: no equip button
  EXPECT_FALSE(equip->activeSelf());
  menu->Select(slots[2]);
  ASSERT_TRUE(equip->activeSelf());
  EXPECT_EQ(menu->tEquip->text, "Equip!");
  menu->Equip();
  EXPECT_EQ(run.data()->GetEquipedWeapon(), "Bo");
  WeaponManager* hands = OVBehaviour::player<PlayerTPS>()->gameObject().GetComponentInChildren<WeaponManager>(true);
  ASSERT_NE(hands, nullptr);
  ASSERT_TRUE(hands->weaponInfo);
  EXPECT_EQ(hands->weaponInfo->weapon, "Bo");
  EXPECT_EQ(menu->tEquip->text, "Equipped");
  // Once the weapon is equipped the button stays visible but takes no tap, so the label can tell
  // the player why.
  EXPECT_FALSE(menu->bEquip->interactable);
}

// With 99 coins and a price of 50, exactly one purchase fits and 49 coins remain, one short of the
// next.
TEST(Traders, ACoinPurchaseGivesTheMaterialOnlyWhenPaid) {
  test::Economy e;
  e.Start();
  Build build{e.world};
  auto* shop = build.Add<MenuTraderShop>("Shop");
  shop->bBuyWithCoins = build.ButtonOn(build.Object("Coins", &shop->gameObject()));
  auto* iron = build.Add<TraderCollectableSlot>("Iron", &shop->gameObject());
  iron->collectableItem = CollectableItems::Iron;
  iron->price = 50;
  // Called after the slot has been added under the shop and given its item and price, so that the
  // list is built from the finished slot.
  shop->SetUpCollectableList();
  e.world.Step(1.f / 60.f);
  e.money->AddCoins(99, false);
  shop->Select(iron);
  EXPECT_TRUE(shop->bBuyWithCoins->interactable);
  EXPECT_TRUE(shop->BuyWithCoins());
  EXPECT_EQ(e.Count(CollectableItems::Iron), 1);
  EXPECT_EQ(e.data->GetPlayerCoins(), 49);
  EXPECT_FALSE(shop->bBuyWithCoins->interactable);  // 49 left for a price of 50, at once
  // This call goes past the disabled button, so BuyWithCoins has to check the balance itself.
  EXPECT_FALSE(shop->BuyWithCoins());               // pressed anyway: nothing given
  EXPECT_EQ(e.Count(CollectableItems::Iron), 1);
  EXPECT_EQ(e.data->GetPlayerCoins(), 49);
}

// `value_A` is what the slot takes and `value_B` what it gives: 10 gems for 500 coins, or 1000
// coins for 10 gems. Each direction is tried with exactly enough and with one too few, and with
// one too few both balances must stay as they were.
TEST(Traders, AnExchangePaysFirstAndGivesNothingWhenItCannotPay) {
  struct Case {
    SlotType type;
    int coins, gems;
    bool usable;
    int coinsAfter, gemsAfter;
  };
  for (Case c :
       {Case{SlotType::ConvGemsToCoins, 0, 10, true, 500, 0}, Case{SlotType::ConvGemsToCoins, 0, 9, false, 0, 9},
        Case{SlotType::ConvCoinsToGems, 1000, 0, true, 0, 10},
        Case{SlotType::ConvCoinsToGems, 999, 0, false, 999, 0}}) {
    // One number that tells the cases apart in a failure message: the type in the ten thousands,
    // the amount held below it.
    SCOPED_TRACE(static_cast<int>(c.type) * 10000 + c.coins + c.gems);
    // A new economy for each case, so that no balance carries over from the one before.
    test::Economy e;
    e.Start();
    e.money->AddCoins(c.coins, false);
    e.money->AddGems(c.gems, false);
    Build build{e.world};
    auto* slot = build.Add<GoldGemSlot>("Exchange");
    slot->bSlot = build.ButtonOn(&slot->gameObject());
    slot->slotType = c.type;
    slot->value_A = c.type == SlotType::ConvGemsToCoins ? 10 : 1000;
    slot->value_B = c.type == SlotType::ConvGemsToCoins ? 500 : 10;
    slot->SetUpSlot();
    EXPECT_EQ(slot->bSlot->interactable, c.usable);
    EXPECT_EQ(slot->Apply(), c.usable);  // the video's success, also when the button was not usable
    EXPECT_EQ(e.data->GetPlayerCoins(), c.coinsAfter);
    EXPECT_EQ(e.data->GetPlayerGems(), c.gemsAfter);
  }
}

// Makes a wheel with a separate child as the turning disc. The slots start out empty; a test that
// pays a prize fills in the ones it needs, and their number sets how far apart the slots lie on
// the disc.
LuckySpinWheel* NewWheel(World& world, int slots) {
  Build build{world};
  auto* wheel = build.Add<LuckySpinWheel>("Wheel");
  wheel->tWheel = Ref<Transform>(&build.Object("Disc", &wheel->gameObject())->transform());
  wheel->slots.resize(static_cast<size_t>(slots));
  return wheel;
}

// The slot drawn is the first whose running total reaches r. Weights 1, 1, 2 give the totals
// 33.33, 66.67 and 133.33, so 33 falls in slot 0, 34 in slot 1 and 67 in slot 2. The bound is
// inclusive: with 0, 1, 0 a draw of exactly 0 already meets slot 0's total of 0, while 0.01 passes
// on to slot 1.
TEST(LuckySpin, TheDrawFollowsTheWeights) {
  test::Economy e;
  e.Start();
  LuckySpinWheel* wheel = NewWheel(e.world, 3);
  // running totals with N = 3: weights x 33.33
  struct Case {
    std::vector<float> weights;
    float r;
    int slot;
  };
  for (const Case& c :
       {Case{{1, 1, 2}, 0.f, 0}, Case{{1, 1, 2}, 33.f, 0}, Case{{1, 1, 2}, 34.f, 1}, Case{{1, 1, 2}, 67.f, 2},
        Case{{1, 1, 2}, 133.f, 2}, Case{{0, 1, 0}, 0.f, 0}, Case{{0, 1, 0}, 0.01f, 1}, Case{{0, 1, 0}, 33.f, 1},
        Case{{0, 0, 0}, 0.f, 0}, Case{{1}, 33.f, 0}}) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(wheel->SlotForDraw(c.weights, c.r), c.slot);
  }
  // A fixed seed makes the counts the same on every run of the test.
  Random::InitState(7);
  std::array<int, 3> wins{};
  for (int i = 0; i < 4000; ++i) ++wins[static_cast<size_t>(wheel->GetWeightedSlot({1, 1, 2}))];
  // Slot 2 holds 2 of the 4 parts of the weight, slot 0 holds 1. The tolerance of 0.03 is 120 of
  // the 4000 draws, more than three standard deviations for either share.
  EXPECT_NEAR(wins[2] / 4000.0, 0.5, 0.03);
  EXPECT_NEAR(wins[0] / 4000.0, 0.25, 0.03);
  // Weights that are all zero still yield a valid index, slot 0, so a caller need not handle a
  // draw without a winner.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(wheel->GetWeightedSlot({0, 0, 0}), 0);
}

TEST(LuckySpin, TheSlotUnderThePointerIsPaidAndASpinDuringASpinIsDropped) {
  test::Economy e;
  e.Start();
  LuckySpinWheel* wheel = NewWheel(e.world, 8);
  wheel->slots[3] = {nullptr, nullptr, 10, CollectableItems::Gem};
  wheel->slots[5] = {nullptr, nullptr, 2, CollectableItems::Iron};
  wheel->slots[6] = {nullptr, nullptr, 40, CollectableItems::Coin};
  // With eight slots each takes 45 degrees, so slot 3 lies at 135; the target of 1935 is that
  // angle after five full turns, 5 x 360 + 135.
  EXPECT_FLOAT_EQ(wheel->TargetAngle(3), 1935.f);
  for (int slot : {3, 5, 6}) {
    SCOPED_TRACE(slot);
    // Only one slot has any weight, which decides the outcome in advance and lets the test check
    // the prize for a known slot.
    std::vector<float> only(8, 0.f);
    only[static_cast<size_t>(slot)] = 1.f;
    // The three spins share one economy and their prizes add up, so each spin is judged by the
    // difference from the balances just before it.
    const int gems = e.data->GetPlayerGems(), coins = e.data->GetPlayerCoins(), iron = e.Count(CollectableItems::Iron);
    ASSERT_TRUE(wheel->Spin(only));
    EXPECT_FALSE(wheel->Spin(only));  // dropped
    e.Play(wheel->spinDuration + 0.1f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(wheel->result, slot);
    // The transform gives its angle within one turn, so the target is reduced the same way: 1935
    // becomes 135.
    EXPECT_NEAR(wheel->tWheel->localEulerAngles().z, std::fmod(wheel->TargetAngle(slot), 360.f), 0.01f);
    EXPECT_EQ(e.data->GetPlayerGems() - gems, slot == 3 ? 10 : 0);
    EXPECT_EQ(e.data->GetPlayerCoins() - coins, slot == 6 ? 40 : 0);  // a coin slot fills the wallet
    EXPECT_EQ(e.Count(CollectableItems::Iron) - iron, slot == 5 ? 2 : 0);
  }
}

// The free spin is spent only when the wheel accepts it, and its prize is owed from that moment. A
// pause therefore ends the spin and pays at once, and the time played afterwards must not pay a
// second time.
TEST(LuckySpin, TheFreeSpinIsKeptWhilstTheWheelTurnsAndPaidWhenTheGameStops) {
  test::Economy e;
  e.Start();
  LuckySpinWheel* wheel = NewWheel(e.world, 8);
  // Every slot holds the same prize, so the expected balance does not depend on which one is
  // drawn.
  for (WheelSlot& s : wheel->slots) s = {nullptr, nullptr, 5, CollectableItems::Gem};
  wheel->freeWeights = wheel->rewardedWeights = std::vector<float>(8, 1.f);
  auto* screen = Build{e.world}.Add<UILuckySpin>("LuckySpin");
  screen->luckySpin = Ref<LuckySpinWheel>(wheel);
  e.world.Step(1.f / 60.f);
  wheel->RewardedSpin();  // a video spin turns
  EXPECT_FALSE(screen->FreeSpin());
  // The default of true means that a key never written counts as a free spin still to be had.
  EXPECT_TRUE(e.data->GetBool(UILuckySpin::kFreeSpinKey, true));  // not spent
  // Lets the video spin end and pay its own 5 gems before the balance is read below; otherwise
  // they would be counted with the free spin's.
  e.Play(5.f);
  EXPECT_TRUE(screen->FreeSpin());
  EXPECT_FALSE(e.data->GetBool(UILuckySpin::kFreeSpinKey, true));
  const int gems = e.data->GetPlayerGems();
  e.data->OnApplicationPause(true);  // the game goes to the background during the spin: paid now
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_EQ(e.data->GetPlayerGems(), gems + 5);
  e.Play(5.f);
  EXPECT_EQ(e.data->GetPlayerGems(), gems + 5);  // once
  EXPECT_FALSE(screen->FreeSpin());              // used
}

// Five finds become two lines: Copper with 3 and Iron with 1, while "Special" gets no line.
TEST(DoubledRewards, ThePanelShowsEachMaterialOnceWithItsCount) {
  GameRun run;
  run.Play(0.5f);
  Map* map = run.game()->map.Get();
  map->doubleMoney = 0;
  map->doubleGems = 7;
  map->_doubleItem = {"Copper", "Iron", "Copper", "Special", "Copper"};
  Build build{run.world};
  auto* doubled = build.Hidden<DoubleReward>("Doubled");
  GameObject* panel = &doubled->gameObject();
  GameObject* lines = build.Object("Lines", panel);
  doubled->slotsParent = Ref<Transform>(&lines->transform());
  // Coins and gems have to be the first two children, as the checks below find them by index; the
  // material lines follow from index 2. The line used as the pattern is made outside this parent,
  // so it does not count among the four children.
  for (const char* name : {"Coins", "Gems"}) build.Add<ChestRewardSlot>(name, lines);
  doubled->slot = Ref<GameObject>(&build.Hidden<ChestRewardSlot>("Line")->gameObject());
  panel->SetActive(true);
  ASSERT_EQ(doubled->materialRewards, (RequirementList{{CollectableItems::Copper, 3}, {CollectableItems::Iron, 1}}));
  EXPECT_FALSE(lines->transform().GetChild(0)->gameObject().activeSelf());  // no coins found
  EXPECT_TRUE(lines->transform().GetChild(1)->gameObject().activeSelf());
  ASSERT_EQ(lines->transform().childCount(), 4);
  EXPECT_EQ(lines->transform().GetChild(2)->gameObject().GetComponent<ChestRewardSlot>()->value, 3);
  EXPECT_EQ(lines->transform().GetChild(3)->gameObject().GetComponent<ChestRewardSlot>()->value, 1);
  panel->SetActive(false);
  panel->SetActive(true);  // shown again: rebuilt, not added to
  run.Play(0.1f);
  EXPECT_EQ(lines->transform().childCount(), 4);
}

// Takes the real route: the way is unlocked, the player is placed on it and a second passes for
// the screen to open. The six finds come to four Copper and two Iron.
TEST(DoubledRewards, TheExitPortalShowsTheDoubledLootAndPaysItExactlyOnce) {
  GameRun run;
  run.Play(2.f);
  Map* map = run.game()->map.Get();
  map->doubleGems = 12;
  map->doubleMoney = 0;
  map->_doubleItem = {"Co", "Ir", "Co", "Co", "Ir", "Co"};
  Portal* way = map->portalsPoints.at(1).Get();
  way->Unlock();
  OVBehaviour::player<PlayerTPS>()->controller->SetPosition(way->transform().position());
  run.Play(1.f);
  MenuRewardPortal* screen = run.game()->menuGame->menuReward.Get();
  // Read before the reward is granted, so the checks at the end catch a payment made at any step
  // from here on.
  const int gems = run.data()->GetPlayerGems(), copper = run.data()->GetItemCount("Copper");
  screen->Reward();  // headless videos are granted
  DoubleReward* panel = screen->doubleRewardsUI->GetComponent<DoubleReward>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->materialRewards, (RequirementList{{CollectableItems::Copper, 4}, {CollectableItems::Iron, 2}}));
  Transform* lines = panel->slotsParent.Get();
  EXPECT_FALSE(lines->GetChild(0)->gameObject().activeSelf());  // no coins found on the map
  EXPECT_TRUE(lines->GetChild(1)->gameObject().activeSelf());
  screen->RewardContinue();
  // No frame passes between the two presses, so the first must mark the loot as paid immediately
  // and not wait for the screen to close.
  screen->RewardContinue();  // a second press in the same frame
  EXPECT_EQ(run.data()->GetPlayerGems(), gems + 12);
  EXPECT_EQ(run.data()->GetItemCount("Copper"), copper + 4);
}

TEST(DoubledRewards, EveryLineFitsThePanelAboveItsButtonAndMaterialsWearTheirColours) {
  GameRun run;
  run.Play(2.f);
  Map* map = run.game()->map.Get();
  // Coins and gems are both above zero so that neither line is hidden; the fullest panel has 2 + 8
  // = 10 lines, and the colour check further down counts on the first two being there.
  map->doubleMoney = 340;
  map->doubleGems = 12;
  map->_doubleItem = {"Co", "Ir", "Go", "Ge", "Wi", "Mu", "Me", "He"};  // every material that doubles
  Portal* way = map->portalsPoints.at(1).Get();
  way->Unlock();
  OVBehaviour::player<PlayerTPS>()->controller->SetPosition(way->transform().position());
  run.Play(1.f);
  MenuRewardPortal* screen = run.game()->menuGame->menuReward.Get();
  screen->Reward();
  run.Play(0.1f);
  DoubleReward* panel = screen->doubleRewardsUI->GetComponent<DoubleReward>();
  ASSERT_EQ(panel->materialRewards.size(), 8u);
  // True if `inner` lies within `outer`, with half a pixel of slack on each side for rounding in
  // the layout.
  auto near = [](const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.max().x <= outer.max().x + 0.5f &&
           inner.max().y <= outer.max().y + 0.5f;
  };
  const Rect box = panel->gameObject().GetComponent<RectTransform>()->screenRect();
  Button* go = nullptr;
  for (Button* b : panel->gameObject().GetComponentsInChildren<Button>())
    if (b->gameObject().name() == "Continue") go = b;
  ASSERT_NE(go, nullptr);
  const Rect button = go->gameObject().GetComponent<RectTransform>()->screenRect();
  int lines = 0;
  for (Transform* t : panel->slotsParent->children()) {
    if (!t->gameObject().activeSelf()) continue;
    ++lines;
    SCOPED_TRACE(lines);
    const Rect line = t->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(near(line, box)) << "inside the panel";
    // The line may end before the button begins or begin after it ends. Only the vertical extent
    // is compared, so a line beside the button at the same height counts as overlapping.
    const bool apart = line.max().y <= button.y + 0.5f || line.y >= button.max().y - 0.5f;
    EXPECT_TRUE(apart) << "clear of the continue button";
    if (lines > 2) {  // a material line: its icon in the material's colour
      ChestRewardSlot* slot = t->gameObject().GetComponent<ChestRewardSlot>();
      EXPECT_EQ(slot->icon->color, ScreenKit::ItemColor(panel->materialRewards[static_cast<size_t>(lines - 3)].item));
    }
  }
  // Also guards the loop above: without this count, a panel with no visible lines would pass every
  // check inside it.
  EXPECT_EQ(lines, 10);
}

TEST(Inventory, TheInventoryPausesTheGameOnItsTabAndGivesTheTimeBack) {
  test::Economy e;
  e.Start();
  Build build{e.world};
  auto* inventory = build.Hidden<MenuInventory>("Inventory");
  GameObject* screen = &inventory->gameObject();
  std::vector<GameObject*> contents;
  // The order sets the tab numbers: contents and buttons share one index, so Weapons is 1 and
  // Talents, opened below by its constant, is 3.
  for (const char* name : {"Spells", "Weapons", "Materials", "Talents"}) {
    contents.push_back(build.Object(name, screen));
    Image* tab = build.Add<Image>(std::string("Tab") + name, screen);
    inventory->tabButtons.push_back(build.ButtonOn(&tab->gameObject()));
  }
  inventory->tabButtonSprites = {"on", "off"};
  inventory->spellMenu = Ref<GameObject>(contents[0]);
  inventory->weaponsMenu = Ref<GameObject>(contents[1]);
  inventory->menuCollectables = Ref<GameObject>(contents[2]);
  inventory->menuTalent = Ref<GameObject>(contents[3]);
  inventory->Open(MenuInventory::kTalentTab);
  e.world.Step(1.f / 60.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(contents[static_cast<size_t>(i)]->activeSelf(), i == 3);
  EXPECT_EQ(inventory->tabButtons[3]->gameObject().GetComponent<Image>()->sprite, "on");
  EXPECT_EQ(inventory->tabButtons[0]->gameObject().GetComponent<Image>()->sprite, "off");
  // A tab that is not selected sits lower by kTabDrop; the selected one returns to 0, as the check
  // after ChangeTab shows.
  EXPECT_FLOAT_EQ(inventory->tabButtons[0]->transform().localPosition().y, -MenuInventory::kTabDrop);
  inventory->ChangeTab(1);
  EXPECT_TRUE(contents[1]->activeSelf());
  EXPECT_FALSE(contents[3]->activeSelf());
  EXPECT_FLOAT_EQ(inventory->tabButtons[1]->transform().localPosition().y, 0.f);
  inventory->Close();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

// Level n takes 200 x n experience, so 230 reaches level 2 with 30 left over, and the later 500
// passes the 400 needed for level 3. The second gain shows that the screen opens for level 2
// alone.
TEST(Inventory, ReachingLevelTwoOpensTheTalentsOverAPausedGameOnce) {
  GameRun run;
  run.Play(1.f);
  MenuInventory* inventory = ScreenOpeners::Instance->menuInventory.Get();
  ASSERT_NE(inventory, nullptr);
  ExperienceManager* xp = LabelManager::Instance->experienceManager.Get();
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  p->GetXP(230.f);
  run.Play(1.5f);
  ASSERT_EQ(xp->currentLevel, 2);
  ASSERT_TRUE(inventory->gameObject().activeInHierarchy());
  EXPECT_EQ(inventory->currentTab, MenuInventory::kTalentTab);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  // Uses the button and not Close, so this also covers the link between the two.
  inventory->bClose->Click();
  EXPECT_FALSE(inventory->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  p->GetXP(500.f);  // level 3 and beyond leave the game running
  run.Play(3.f);
  EXPECT_GE(xp->currentLevel, 3);
  EXPECT_FALSE(inventory->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

// The counts are read when the tab is shown, so the tab is hidden, the copper is added and the tab
// is shown again. The slot was switched off by the first showing and has to be switched back on by
// the second.
TEST(Inventory, AMaterialHeldNoneOfIsAbsentUntilOneIsPickedUp) {
  test::Economy e;
  e.Start();
  Build build{e.world};
  auto* menu = build.Hidden<MenuCollectables>("Materials");
  GameObject* tab = &menu->gameObject();
  auto* copper = build.Add<CollectableItemSlot>("Copper", tab);
  copper->collectableItem = CollectableItems::Copper;
  copper->tItemCount = build.RefTo<Text>("Count", &copper->gameObject());
  tab->SetActive(true);
  EXPECT_FALSE(copper->gameObject().activeSelf());
  tab->SetActive(false);
  e.items->SaveItem(CollectableItems::Copper, 3, false);
  tab->SetActive(true);
  EXPECT_TRUE(copper->gameObject().activeSelf());
  EXPECT_EQ(copper->tItemCount->text, "3");
  (void)menu;
}

TEST(Weapons, TheItemMenuOffersWhatTheWeaponAllows) {
  GameRun run;
  run.Play(0.5f);
  Build build{run.world};
  auto* menu = build.Hidden<MenuItems>("Items");
  GameObject* menuObject = &menu->gameObject();
  menu->bCraft = build.RefTo<Button>("Craft", menuObject);
  menu->bUpgrade = build.RefTo<Button>("Upgrade", menuObject);
  menu->bEquip = build.RefTo<Button>("Equip", menuObject);
  menu->tUpgrade = build.RefTo<Text>("UpgradeLabel", menuObject);
  auto* slot = build.Add<ItemSlot>("Katana", menuObject);
  // The weapon's data sits on the same object as its slot, which is how selecting the slot leads
  // the menu to the weapon.
  auto* katana = slot->gameObject().AddComponent<CraftableItem>();
  katana->craftedItemName = "Katana";
  katana->requieredMaterials = {{CollectableItems::Iron, 2}};
  menuObject->SetActive(true);
  run.Play(0.1f);
  menu->Select(slot);
  EXPECT_TRUE(menu->bCraft->gameObject().activeSelf());
  EXPECT_FALSE(menu->bCraft->interactable);  // no iron
  EXPECT_FALSE(menu->bEquip->gameObject().activeSelf());
  run.data()->SetInt("Consumable_Katana", 1);
  run.data()->SetInt("Consumable_Level_Katana", 4);
  // The store was changed without the menu's knowledge, so the buttons are set up again by hand.
  menu->SetUpButtonForItem(katana);
  EXPECT_FALSE(menu->bCraft->gameObject().activeSelf());
  EXPECT_TRUE(menu->bEquip->gameObject().activeSelf());
  EXPECT_TRUE(menu->bUpgrade->gameObject().activeSelf());
  // At the top level the upgrade button stays in view as a label that takes no tap; for a
  // legendary weapon, checked next, it is hidden altogether along with the equip button.
  EXPECT_FALSE(menu->bUpgrade->interactable);
  EXPECT_EQ(menu->tUpgrade->text, "MAX !");
  katana->isLegendary = true;
  menu->SetUpButtonForItem(katana);
  EXPECT_FALSE(menu->bEquip->gameObject().activeSelf());
  EXPECT_FALSE(menu->bUpgrade->gameObject().activeSelf());
}

}  // namespace
}  // namespace fs
