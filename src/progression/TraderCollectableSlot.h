#pragma once
// TraderCollectableSlot: one material of the material shop, sold one unit at a time for coins or for
// a rewarded video. `None` marks an empty slot.
#include <string>

#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Button;
class Image;
class MenuTraderShop;

class TraderCollectableSlot : public OVBehaviour {
 public:
  CollectableItems collectableItem = CollectableItems::None;
  std::string description;
  Ref<Button> bSlot;
  Ref<Image> icon, iHighlight;
  int price = 0;  // coins
  Ref<MenuTraderShop> _menuTrader;

  void Awake() override;
  void SetUpSlot();  // the material's sprite (a None slot keeps its own)
  void HighLight();
  void StopHighlight();
};

}  // namespace fs
