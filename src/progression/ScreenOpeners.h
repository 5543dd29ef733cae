#pragma once
// ScreenOpeners: opens the progression screens: the inventory from the HUD's button (key I through its
// "Inventory" action), and on its talent tab when the player reaches level 2; the material trader,
// the gold trader, the lucky spin and the weapon maker from the "yes" of their characters in the hub
// (the actions "Trader", "GoldTrader", "LuckySpin" and "WeaponMaker").
#include "core/OVBehaviour.h"

namespace fs {

class Button;
class MenuGoldGem;
class MenuInventory;
class MenuItems;
class MenuTraderShop;
class UILuckySpin;

class ScreenOpeners : public OVBehaviour {
 public:
  static constexpr int kTalentLevel = 2;  // the level whose reaching opens the talent tab
  static inline Ref<ScreenOpeners> Instance;

  Ref<Button> bInventory;
  Ref<MenuInventory> menuInventory;
  Ref<MenuItems> menuItems;
  Ref<MenuTraderShop> menuTrader;
  Ref<MenuGoldGem> menuGoldGem;
  Ref<UILuckySpin> luckySpin;

  void Awake() override;
  void Start() override;  // the inventory button, and the characters' actions that open the screens
  void OnDestroy() override;
  // For screenshots: opens "inventory", "weapons", "materials", "talents", "weaponmaker", "trader",
  // "goldtrader" or "luckyspin" after giving the player some coins, gems and materials and a crafted
  // katana to show. False for another name or without the screens.
  static bool OpenForScreenshot(const std::string& name);
};

}  // namespace fs
