#pragma once
// GoldGemSlot: one slot of the gold trader's currency window. Every slot is confirmed by a rewarded
// video; reward slots give coins, gems or the golden chest, exchange slots pay `value_A` of one
// currency (first, all or nothing) and then give `value_B` of the other.
#include "core/OVBehaviour.h"
#include "platform/resources/Registry.h"

namespace fs {

class Button;
class ChestOpening;
class Text;

enum class SlotType : int {
  CoinsReward = 0,
  GemsReward = 1,
  ChestReward = 2,
  ConvGemsToCoins = 3,
  ConvCoinsToGems = 4
};

class GoldGemSlot : public OVBehaviour {
 public:
  SlotType slotType = SlotType::CoinsReward;
  Ref<Button> bSlot;
  Ref<ChestOpening> chestScene;
  int valueToAdd = 0;
  int value_A = 0, value_B = 0;
  Ref<Text> tValue_A, tValue_B;

  void Awake() override;

  void SetUpSlot();  // exchange slots: values shown, usable only with value_A held
  void Click();      // a rewarded video, then the slot's effect
  // The slot's effect without the video (the video's success calls it); false when an exchange's
  // payment was refused (nothing given).
  bool Apply();
  void AddCoins();
  void AddGems();
  void AddChest();
  bool ConvertGemsToCoins();
  bool ConvertCoinsToGems();
};

}  // namespace fs

FS_ENUM(fs::SlotType, {"CoinsReward", fs::SlotType::CoinsReward}, {"GemsReward", fs::SlotType::GemsReward},
        {"ChestReward", fs::SlotType::ChestReward}, {"ConvGemsToCoins", fs::SlotType::ConvGemsToCoins},
        {"ConvCoinsToGems", fs::SlotType::ConvCoinsToGems});
