#pragma once
// ScreenOpeners: opens the progression screens from the HUD: the inventory button (key I through its
// "Inventory" action) and developer keys for the
// screens that the characters will open (F5 material trader, F6 gold trader, F7 lucky spin, F8 weapon
// maker) while the game is being played.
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
  static inline Ref<ScreenOpeners> Instance;

  Ref<Button> bInventory;
  Ref<MenuInventory> menuInventory;
  Ref<MenuItems> menuItems;
  Ref<MenuTraderShop> menuTrader;
  Ref<MenuGoldGem> menuGoldGem;
  Ref<UILuckySpin> luckySpin;

  void Awake() override;
  void Start() override;
  // True when `key` opened a screen.
  bool DeveloperKey(const std::string& key);
  // For screenshots: opens "inventory", "weapons", "materials", "talents", "weaponmaker", "trader",
  // "goldtrader" or "luckyspin" after giving the player some coins, gems and materials and a crafted
  // katana to show. False for another name or without the screens.
  static bool OpenForScreenshot(const std::string& name);
};

}  // namespace fs
