/*
 * Carries a slot from click to payout. Click asks OVManager for a rewarded video, and only a
 * successful answer reaches Apply, which picks the effect by slotType. Apply then refreshes the
 * slots around this one and plays a sound. The balances live in MoneyManager, so SetUpSlot has to
 * run again after each change to keep the exchange buttons in step with what the player can pay.
 */
#include "progression/GoldGemSlot.h"

#include "platform/publisher/OVManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/ChestOpening.h"
#include "progression/MenuGoldGem.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(GoldGemSlot) {
  type.Base<OVBehaviour>()
      .Field("slotType", &GoldGemSlot::slotType)
      .Field("bSlot", &GoldGemSlot::bSlot)
      .Field("chestScene", &GoldGemSlot::chestScene)
      .Field("valueToAdd", &GoldGemSlot::valueToAdd)
      .Field("value_A", &GoldGemSlot::value_A)
      .Field("value_B", &GoldGemSlot::value_B)
      .Field("tValue_A", &GoldGemSlot::tValue_A)
      .Field("tValue_B", &GoldGemSlot::tValue_B);
}

void GoldGemSlot::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bSlot.Get()) b->onClick.AddListener(this, [this] { Click(); });
}

void GoldGemSlot::SetUpSlot() {
  // Reward slots leave here, so their texts and button state stay untouched.
  if (slotType != SlotType::ConvGemsToCoins && slotType != SlotType::ConvCoinsToGems) return;
  ScreenKit::SetText(tValue_A.Get(), std::to_string(value_A));
  ScreenKit::SetText(tValue_B.Get(), std::to_string(value_B));
  const MoneyManager* money = MoneyManager::Instance.Get();
  // Without a MoneyManager `can` is false and the exchange button is disabled.
  const bool can = money && (slotType == SlotType::ConvGemsToCoins ? money->CanBuyWithGems(value_A)
                                                                   : money->CanBuyWithCoins(value_A));
  ScreenKit::SetInteractable(bSlot.Get(), can);
}

void GoldGemSlot::Click() {
  OVManager* ov = ovManager();
  if (!ov) return;
  // The video answers later, when this slot may already be destroyed. The handle is resolved
  // first, and `this` is used only if the object still exists.
  ov->RequestRewardedVideo([this, handle = handle()](bool success) {
    if (success && Object::Resolve(handle)) Apply();
  });
}

bool GoldGemSlot::Apply() {
  // Only the two exchanges can turn this to false; reward slots keep true.
  bool done = true;
  const char* sound = "CashRegister";
  switch (slotType) {
    case SlotType::CoinsReward:
      AddCoins();
      sound = "GetCoin";
      break;
    case SlotType::GemsReward:
      AddGems();
      sound = "GetGem";
      break;
    case SlotType::ChestReward: AddChest(); break;
    case SlotType::ConvGemsToCoins: done = ConvertGemsToCoins(); break;
    case SlotType::ConvCoinsToGems: done = ConvertCoinsToGems(); break;
  }
  // Runs after the effect because a payment changes what the other slots can afford: paying 10 of
  // 15 gems leaves 5, so an exchange asking 10 must become unusable.
  MenuGoldGem::ReloadAllUnder(gameObject());
  if (done) ScreenKit::Sound("UI", sound);
  return done;
}

void GoldGemSlot::AddCoins() {
  if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddCoins(valueToAdd, false);
}

void GoldGemSlot::AddGems() {
  if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddGems(valueToAdd, false);
}

void GoldGemSlot::AddChest() {
  if (ChestOpening* chest = chestScene.Get()) chest->Launch();
}

bool GoldGemSlot::ConvertGemsToCoins() {
  MoneyManager* money = MoneyManager::Instance.Get();
  if (!money) return false;
  // Payment and gain go into the same batch and are committed together. The payment comes first
  // because its result decides whether anything is given; a refusal returns before Commit.
  ProgressBatch batch;
  if (!money->PayGems(value_A, &batch)) return false;  // spent meanwhile: nothing exchanged
  money->AddCoins(value_B, false, &batch);
  batch.Commit();
  return true;
}

bool GoldGemSlot::ConvertCoinsToGems() {
  MoneyManager* money = MoneyManager::Instance.Get();
  if (!money) return false;
  ProgressBatch batch;
  // Same order as ConvertGemsToCoins: a refused payment returns before any gems are added.
  if (!money->PayCoins(value_A, &batch)) return false;
  money->AddGems(value_B, false, &batch);
  batch.Commit();
  return true;
}

}  // namespace fs
