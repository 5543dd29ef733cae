#pragma once
// MenuTraderShop: the material trader's shop. A selected material is bought one unit at a time, for
// its price in coins (paid first; nothing is given when the payment is refused) or for a rewarded
// video. Open() shows it (the trader's conversation calls it; until then a developer key does).
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class ItemPreviewArea;
class Text;
class TraderCollectableSlot;
class Transform;

class MenuTraderShop : public OVBehaviour {
 public:
  // ---- designer fields
  std::vector<Ref<TraderCollectableSlot>> collectableItemSlots;  // every slot below when empty
  Ref<Text> tItemName, tDescription;
  Ref<Button> bClose, bBuyWithCoins, bBuyWithReward;
  Ref<Transform> floatingGUIPos;
  Ref<Text> tPrice;
  Ref<ItemPreviewArea> itemPreviewArea;

  // ---- state
  Ref<TraderCollectableSlot> currentSlot;

  void Awake() override;
  void OnEnable() override;

  void Open();
  void Close();
  void Select(TraderCollectableSlot* slot);
  bool BuyWithCoins();  // true when paid and given
  void BuyWithRewarded();
  void SetUpButtons(int price);
  void SetUpCollectableList();
  void ReloadSlots();
  void StopAllHighlights();
  void ShowFeedBack();
};

}  // namespace fs
