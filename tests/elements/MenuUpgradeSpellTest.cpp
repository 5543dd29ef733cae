// The spell maker's screen on the game's own content: which slots show, what a slot shows at each
// stored level (stars, the next upgrade, its cost rows, the button), buying an upgrade with enough,
// too little, or a cost naming one material twice (all or nothing), stored levels out of the table,
// and the developer key.
#include <gtest/gtest.h>

#include "elements/MenuSpells.h"
#include "elements/MenuUpgradeSpell.h"
#include "elements/SpellRequirementRow.h"
#include "elements/SpellSlot.h"
#include "elements/SpellStage.h"
#include "elements/SpellUnlockSlot.h"
#include "elements/SpellUpgradeSO.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "quests/Conversation.h"
#include "quests/People.h"

namespace fs {
namespace {

// Opens the spell maker's screen over a stage and reads its slots, cost rows, stars and buttons
// back. A test sets levels, unlocks and wallet first and then calls Open, since the slots are
// worked out when the screen shows; RefreshAllSlots does it again while the screen stays open. A
// purchase goes through SpellSlot::UpgradeSpell or the button's click, and is checked in the
// stored level, MoneyManager and CollectableManager. The last test builds a separate MenuSpells by
// hand.
struct ScreenStage : SpellStage {
  MenuUpgradeSpell* menu() const { return MenuUpgradeSpell::Instance.Get(); }
  SpellSlot* Slot(const std::string& element) {
    // Inactive slots are searched too, so a slot still hidden can be found; Shown passes false and
    // gets the visible ones only.
    for (SpellSlot* s : menu()->gameObject().GetComponentsInChildren<SpellSlot>(true))
      if (s->spellSO && s->spellSO->originalSpellPref == element) return s;
    return nullptr;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (SpellSlot* s : menu()->gameObject().GetComponentsInChildren<SpellSlot>(false))
      out.push_back(s->spellSO->originalSpellPref);
    return out;
  }
  void Open() {
    menu()->Show();
    Play(1.f / 60.f);
  }
  void Hold(int coins, int gems, CollectableItems item, int count) {
    MoneyManager* m = MoneyManager::Instance.Get();
    // AddCoins, AddGems and SaveItem take a change, not a total, so the difference to the present
    // amount is passed: going from 4 herbs to 6 adds 2, and a smaller target gives a negative
    // change.
    m->AddCoins(coins - m->playerCoins, false);
    m->AddGems(gems - m->playerGems, false);
    CollectableManager::Instance->SaveItem(item, count - CollectableManager::GetCount(item), false);
  }
  static int Lit(SpellSlot& s) {
    int n = 0;
    // The first child of a star is its lit part; activeSelf adds 1 for each one switched on.
    for (Transform* star : s.starHolder->children()) n += star->children()[0]->gameObject().activeSelf();
    return n;
  }
  static std::vector<SpellRequirementRow*> Rows(SpellSlot& s) {
    return s.requirementHolder->gameObject().GetComponentsInChildren<SpellRequirementRow>();
  }
  static bool ButtonShown(SpellSlot& s) { return s.bUpgrade->gameObject().activeSelf(); }
  static bool ButtonUsable(SpellSlot& s) { return ButtonShown(s) && s.bUpgrade->interactable; }
};

TEST(MenuUpgradeSpell, AFreshGameShowsTheFireSlotAndAnUnlockedElementAppearsAtTheNextOpening) {
  ScreenStage s;
  s.Open();
  EXPECT_EQ(s.Shown(), std::vector<std::string>{"Fire"});
  s.Unlock("Water");
  s.menu()->Hide();
  s.Open();
  EXPECT_EQ(s.Shown(), (std::vector<std::string>{"Fire", "Water"}));
}

// The stored level is also the index of the upgrade on offer: level 0 shows the first entry, 4 the
// fifth. At 5 nothing is left to buy, so the rows and the button go while the fifth entry stays; 9
// is shown like 5, with five stars lit.
TEST(MenuUpgradeSpell, WhatASlotShowsAtEachStoredLevel) {
  struct Case {
    int stored;
    const char* name;
    int stars;
    size_t rows;
    bool button;
  } cases[] = {
      {0, "Fireball II", 0, 2, true},   {1, "Fireball III", 1, 2, true},  {2, "Twin fireballs", 2, 3, true},
      {4, "Wall of fire", 4, 4, true},  {5, "Wall of fire", 5, 0, false},  // the last upgrade stays on show
      {9, "Wall of fire", 5, 0, false}, {-3, "Fireball II", 0, 2, true},   // a negative level reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    ScreenStage s;
    s.SetLevel("FireballUpgradeLevel", c.stored);
    s.Open();
    SpellSlot* fire = s.Slot("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->nameSpell->text, c.name);
    EXPECT_EQ(ScreenStage::Lit(*fire), c.stars);
    EXPECT_EQ(ScreenStage::Rows(*fire).size(), c.rows);
    EXPECT_EQ(ScreenStage::ButtonShown(*fire), c.button);
  }
}

// The first upgrade costs 100 coins and 1 copper: 150 and 2 become 50 and 1. With 99 coins one is
// missing, and the copper, though sufficient, must stay untouched too. After a purchase the slot
// has to move on to the next upgrade without a new opening.
TEST(MenuUpgradeSpell, BuyingAnUpgradePaysAllOrNothing) {
  struct Case {
    const char* what;
    int coins, gems, copper;
    bool bought;
  } cases[] = {
      {"enough", 150, 0, 2, true},
      {"short of coins", 99, 0, 2, false},
      {"short of copper", 150, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenStage s;
    s.Hold(c.coins, c.gems, CollectableItems::Copper, c.copper);
    s.Open();
    SpellSlot* fire = s.Slot("Fire");
    EXPECT_EQ(ScreenStage::ButtonUsable(*fire), c.bought);
    fire->UpgradeSpell();  // also when the button is greyed out: the payment itself refuses
    s.Play(1.f / 60.f);
    EXPECT_EQ(s.progress().GetInt("FireballUpgradeLevel", 0), c.bought ? 1 : 0);
    EXPECT_EQ(MoneyManager::Instance->playerCoins, c.bought ? c.coins - 100 : c.coins);
    EXPECT_EQ(CollectableManager::GetCount(CollectableItems::Copper), c.bought ? c.copper - 1 : c.copper);
    EXPECT_EQ(fire->nameSpell->text, c.bought ? "Fireball III" : "Fireball II");
    EXPECT_EQ(ScreenStage::Lit(*fire), c.bought ? 1 : 0);
  }
}

TEST(MenuUpgradeSpell, GemsOfASpellCostComeFromTheWallet) {
  ScreenStage s;
  s.SetLevel("FireballUpgradeLevel", 3);  // Copper 4, 400 coins, Gold 2, 5 gems
  s.Hold(400, 5, CollectableItems::Copper, 4);
  // Hold sets one material only, so the gold is added apart; it goes on top of what is already
  // held.
  CollectableManager::Instance->SaveItem(CollectableItems::Gold, 2, false);
  s.Open();
  SpellSlot* fire = s.Slot("Fire");
  ASSERT_TRUE(ScreenStage::ButtonUsable(*fire));
  fire->bUpgrade->Click();
  s.Play(1.f / 60.f);
  EXPECT_EQ(s.progress().GetInt("FireballUpgradeLevel", 0), 4);
  EXPECT_EQ(MoneyManager::Instance->playerGems, 0);
}

TEST(MenuUpgradeSpell, ACostNamingOneMaterialTwiceIsPaidTogetherOrNotAtAll) {
  ScreenStage s;
  s.Unlock("Wind");
  SpellUpgradeSO* so = s.store.Load<SpellUpgradeSO>("Spells/Upgrades/SpellUpgradeWind");
  ASSERT_NE(so, nullptr);
  // Edited before the screen opens, so that the slot builds its rows from the doubled cost.
  // Together the lines need 6 herbs: 4 cover either line of 3 but not both, and paying line by
  // line would take 3 and then fail with 1 left.
  so->spellsInfos[0].compoMaterials = {{"Herb", 3}, {"Herb", 3}};
  s.Hold(0, 0, CollectableItems::Herb, 4);
  s.Open();
  SpellSlot* wind = s.Slot("Wind");
  auto rows = ScreenStage::Rows(*wind);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->canBuy && rows[1]->canBuy) << "each line alone is covered";
  EXPECT_FALSE(ScreenStage::ButtonUsable(*wind)) << "but not both";
  wind->UpgradeSpell();
  EXPECT_EQ(CollectableManager::GetCount(CollectableItems::Herb), 4);
  EXPECT_EQ(s.progress().GetInt("WindSpellUpgradeLevel", 0), 0);
  s.Hold(0, 0, CollectableItems::Herb, 6);
  s.menu()->RefreshAllSlots();
  EXPECT_TRUE(ScreenStage::ButtonUsable(*wind));
  wind->UpgradeSpell();
  EXPECT_EQ(CollectableManager::GetCount(CollectableItems::Herb), 0);
  EXPECT_EQ(s.progress().GetInt("WindSpellUpgradeLevel", 0), 1);
}

TEST(MenuUpgradeSpell, ATableShorterThanTheLevelShowsItsLastEntryAndOffersNoUpgrade) {
  ScreenStage s;
  SpellUpgradeSO* so = s.store.Load<SpellUpgradeSO>("Spells/Upgrades/SpellUpgradeFire");
  // Two entries serve levels 0 and 1, so level 3 lies past the end: the name comes from the last
  // entry, the stars still count the stored level, and the full wallet shows that money is not
  // what stops the upgrade.
  so->spellsInfos.resize(2);
  s.SetLevel("FireballUpgradeLevel", 3);
  s.Hold(10000, 100, CollectableItems::Copper, 10);
  s.Open();
  SpellSlot* fire = s.Slot("Fire");
  EXPECT_EQ(fire->nameSpell->text, "Fireball III");
  EXPECT_EQ(ScreenStage::Lit(*fire), 3);
  EXPECT_FALSE(ScreenStage::ButtonShown(*fire));
  fire->UpgradeSpell();
  EXPECT_EQ(s.progress().GetInt("FireballUpgradeLevel", 0), 3);
  EXPECT_EQ(MoneyManager::Instance->playerCoins, 10000);
}

TEST(MenuUpgradeSpell, TheSpellMakersYesOpensTheScreen) {
  ScreenStage s;
  ASSERT_FALSE(s.menu()->shown());
  People* maker = s.world.CreateObject("SpellMaker")->AddComponent<People>();
  EXPECT_TRUE(CharacterActions::Run("SpellMaker", *maker));
  EXPECT_TRUE(s.menu()->shown());
  s.menu()->bClose->Click();
  EXPECT_FALSE(s.menu()->shown());
}

TEST(MenuSpells, EachOpeningUncoversTheAvailableElementsAndHoldsThePlayer) {
  ScreenStage s;
  GameObject* menu = s.world.CreateObject("Spells");
  // Switched off before the component is added, so that the first opening comes with
  // SetActive(true) below, when the slots are listed and Water is unlocked.
  menu->SetActive(false);
  MenuSpells* spells = menu->AddComponent<MenuSpells>();
  std::vector<GameObject*> covers;
  for (const char* name : {"Fire", "Water", "Thunder"}) {
    GameObject* slot = s.world.CreateObject(name);
    slot->transform().SetParent(&menu->transform());
    GameObject* cover = s.world.CreateObject("Lock");
    cover->transform().SetParent(&slot->transform());
    SpellUnlockSlot* u = slot->AddComponent<SpellUnlockSlot>();
    u->spellName = name;
    u->isDefault = std::string(name) == "Fire";
    // The cover is what the slot switches off when its element is available; covers keeps the
    // order Fire, Water, Thunder for the checks below.
    u->toDesactivate.emplace_back(cover);
    spells->spellUnlockSlots.emplace_back(u);
    covers.push_back(cover);
  }
  s.Unlock("Water");
  menu->SetActive(true);
  EXPECT_FALSE(s.controller()->canMove);
  EXPECT_FALSE(covers[0]->activeSelf()) << "fire is available without an unlock";
  EXPECT_FALSE(covers[1]->activeSelf());
  EXPECT_TRUE(covers[2]->activeSelf()) << "thunder is still locked";
  menu->SetActive(false);
  EXPECT_TRUE(s.controller()->canMove);
}

}  // namespace
}  // namespace fs
