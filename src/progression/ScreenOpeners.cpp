/*
 * Connects events elsewhere in the game to the progression screens and holds references to those
 * screens. Start hooks the inventory button, the level-up event and four named character actions;
 * the handlers look their screen up through a Ref when they run, so a screen that is absent is
 * skipped. OnDestroy takes the named actions out again. OpenForScreenshot is a separate static
 * path: it finds the component through Instance, which Awake sets, writes sample progress to the
 * store and then opens the requested screen.
 */
#include "progression/ScreenOpeners.h"

#include <functional>
#include <utility>

#include "core/Game.h"
#include "core/LabelManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/CollectableManager.h"
#include "progression/CraftableItem.h"
#include "progression/ExperienceManager.h"
#include "progression/ItemSlot.h"
#include "progression/MenuGoldGem.h"
#include "progression/MenuInventory.h"
#include "progression/MenuItems.h"
#include "progression/MenuTraderShop.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "progression/UILuckySpin.h"
#include "quests/Conversation.h"
#include "quests/People.h"

namespace fs {

FS_COMPONENT(ScreenOpeners) {
  type.Base<OVBehaviour>()
      .Field("bInventory", &ScreenOpeners::bInventory)
      .Field("menuInventory", &ScreenOpeners::menuInventory)
      .Field("menuItems", &ScreenOpeners::menuItems)
      .Field("menuTrader", &ScreenOpeners::menuTrader)
      .Field("menuGoldGem", &ScreenOpeners::menuGoldGem)
      .Field("luckySpin", &ScreenOpeners::luckySpin);
}

void ScreenOpeners::Awake() {
  OVBehaviour::Awake();
  Instance = Ref<ScreenOpeners>(this);
}

void ScreenOpeners::Start() {
  if (Button* b = bInventory.Get())
    b->onClick.AddListener(this, [this] {
      if (MenuInventory* m = menuInventory.Get()) m->Open(0);
    });
  // Reaching level 2 shows the talents that the first gems can buy (the game waits behind the screen).
  LabelManager* labels = LabelManager::Instance.Get();
  if (ExperienceManager* xp = labels ? labels->experienceManager.Get() : nullptr)
    xp->onLevelUp.AddListener(this, [this](int level) {
      // Equality rather than "at least", so reaching level 3 or higher does not bring the talent
      // tab up again.
      if (level != kTalentLevel) return;
      if (MenuInventory* m = menuInventory.Get()) m->Open(MenuInventory::kTalentTab);
    });
  // The characters of the hub open the screens with their "yes".
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"Trader",
       [this] {
         if (MenuTraderShop* m = menuTrader.Get()) m->Open();
       }},
      {"GoldTrader",
       [this] {
         if (MenuGoldGem* m = menuGoldGem.Get()) m->Open();
       }},
      {"LuckySpin",
       [this] {
         if (UILuckySpin* m = luckySpin.Get()) m->Open();
       }},
      {"WeaponMaker",
       [this] {
         if (MenuItems* m = menuItems.Get()) m->Open();
       }},
  };
  for (const auto& action : actions) {
    // The handler keeps its own copy of the function, because the actions array is local to Start
    // and is gone by the time a character says "yes".
    std::function<void()> open = action.second;
    CharacterActions::Register(action.first, [open](People&) { open(); });
  }
}

// The registered functions capture this component, so they must not outlive it. The names here
// have to match the table in Start: an action added there needs its name added here too.
void ScreenOpeners::OnDestroy() {
  for (const char* name : {"Trader", "GoldTrader", "LuckySpin", "WeaponMaker"}) CharacterActions::Unregister(name);
}

}  // namespace fs

namespace fs {

bool ScreenOpeners::OpenForScreenshot(const std::string& name) {
  ScreenOpeners* s = Instance.Get();
  if (!s) return false;
  MenuInventory* inventory = s->menuInventory.Get();
  const char* tabs[] = {"inventory", "weapons", "materials", "talents"};
  int tab = -1;
  // The index of the matching name is also the tab number passed to Open, so "materials" gives 2.
  // The order of the array therefore has to follow the order of the inventory's tabs; -1 means the
  // name is not a tab.
  for (int i = 0; i < 4; ++i)
    if (name == tabs[i]) tab = i;
  const bool other = name == "weaponmaker" || name == "trader" || name == "goldtrader" || name == "luckyspin";
  // Unknown names leave before the player is given anything, so a mistyped name does not change
  // the store.
  if (tab < 0 && !other) return false;
  // All the grants are collected in one batch and written together by Commit.
  ProgressBatch batch;
  if (MoneyManager* money = MoneyManager::Instance.Get()) {
    money->AddCoins(2400, false, &batch);
    money->AddGems(60, false, &batch);
  }
  if (CollectableManager* items = CollectableManager::Instance.Get())
    for (CollectableItems item : {CollectableItems::Copper, CollectableItems::Iron, CollectableItems::Gold,
                                  CollectableItems::Gear, CollectableItems::Herb})
      items->SaveItem(item, 4, false, &batch);
  // A count above 0 makes WeaponSlot treat the katana as owned, and level 1 lights its stars 0 and
  // 1.
  batch.SetInt("Consumable_Katana", 1);
  batch.SetInt("Consumable_Level_Katana", 1);
  // Talent level 3 marks the last three slots of the health chain as acquired; in a chain of five,
  // slots 2 to 4 are acquired and slot 1 is for sale.
  batch.SetInt("HealthTalent", 3);
  // Committed before a screen opens, because slots read the store when they are set up and would
  // otherwise show the old progress.
  batch.Commit();
  if (tab >= 0 && inventory) {
    inventory->Open(tab);
  } else if (name == "weaponmaker" && s->menuItems) {
    s->menuItems->Open();
    // The katana's row chosen once the rows have started, so the shot shows its preview and stats.
    s->InvokeCallback(
        0.2f,
        [items = s->menuItems] {
          // The callback holds a Ref instead of a raw pointer, since the menu may be gone when the
          // 0.2 s have passed.
          if (MenuItems* m = items.Get())
            for (const Ref<CraftableItem>& c : m->allCraftableItems)
              if (c && c->craftedItemName == "Katana") m->Select(c->itemSlot.Get());
        },
        true);
  } else if (name == "trader" && s->menuTrader) {
    s->menuTrader->Open();
  } else if (name == "goldtrader" && s->menuGoldGem) {
    s->menuGoldGem->Open();
  } else if (name == "luckyspin" && s->luckySpin) {
    s->luckySpin->Open();
  } else {
    return false;
  }
  return true;
}

}  // namespace fs
