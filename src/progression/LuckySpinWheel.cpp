/*
 * Draws the prize before the wheel moves and then animates towards it. Spin stores the winning
 * slot in `result` and the start and end angles; Update only eases between them and calls
 * FinishSpin at the end. FinishSpin is also called by the store's save notice, so the _spinning
 * flag is what makes each spin pay once.
 */
#include "progression/LuckySpinWheel.h"

#include <algorithm>

#include "core/DataManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_RECORD(WheelSlot) {
  type.Field("iSlot", &WheelSlot::iSlot)
      .Field("tSlot", &WheelSlot::tSlot)
      .Field("amount", &WheelSlot::amount)
      .Field("item", &WheelSlot::item);
}

FS_COMPONENT(LuckySpinWheel) {
  type.Base<OVBehaviour>()
      .Field("freeWeights", &LuckySpinWheel::freeWeights)
      .Field("rewardedWeights", &LuckySpinWheel::rewardedWeights)
      .Field("slots", &LuckySpinWheel::slots)
      .Field("tWheel", &LuckySpinWheel::tWheel)
      .Field("spinDuration", &LuckySpinWheel::spinDuration)
      .Field("amountOfFullRotations", &LuckySpinWheel::amountOfFullRotations)
      .Field("_fxConfettis", &LuckySpinWheel::_fxConfettis);
}

void LuckySpinWheel::Start() {
  for (WheelSlot& s : slots) {
    const std::string sprite = ScreenKit::Sprite(ItemName(s.item));
    if (Image* i = s.iSlot.Get(); i && !sprite.empty()) i->SetSprite(sprite);
    ScreenKit::SetText(s.tSlot.Get(), std::to_string(s.amount));
  }
  // A save can come in mid-spin; finishing here pays the prize that was already drawn. With no
  // spin running the call does nothing.
  if (DataManager* data = dataManager()) data->onSave.AddListener(this, [this] { FinishSpin(); });
}

// Running totals of the weights, one per slot, each weight scaled by 100 / N. With four slots and
// weights {1, 0, 2, 1} the share is 25 and the totals are 25, 25, 75, 100. Slots beyond the end of
// `weights` keep a total of 0.
std::vector<float> LuckySpinWheel::Totals(const std::vector<float>& weights) const {
  const size_t n = slots.size();
  std::vector<float> c(n, 0.f);
  if (n == 0) return c;
  const float share = 100.f / static_cast<float>(n);
  float sum = 0.f;
  for (size_t i = 0; i < std::min(n, weights.size()); ++i) {
    sum += std::max(0.f, weights[i]) * share;  // a negative weight counts as 0
    c[i] = sum;
  }
  return c;
}

int LuckySpinWheel::SlotForDraw(const std::vector<float>& weights, float r) const {
  const std::vector<float> c = Totals(weights);
  // The first total that reaches r wins. With totals 25, 25, 75, 100 a draw of 60 gives slot 2;
  // slot 1 cannot win, because slot 0 already takes every draw up to 25.
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i] >= r) return static_cast<int>(i);
  // Reached when there are no slots or r lies above every total.
  return 0;
}

int LuckySpinWheel::GetWeightedSlot(const std::vector<float>& weights) const {
  const std::vector<float> c = Totals(weights);
  if (c.empty()) return 0;
  float last = 0.f;
  // The largest total is the sum of the weights. The last entry will not do, since it is 0 when
  // there are fewer weights than slots.
  for (float v : c) last = std::max(last, v);
  return SlotForDraw(weights, Random::Range(0.f, last));
}

float LuckySpinWheel::TargetAngle(int slot) const {
  const int n = NbSlots();
  // Five rotations and slot 3 of 8 give 1800 + 135 = 1935 degrees. The angle is absolute, not
  // added to the wheel's present one.
  return amountOfFullRotations * 360.f + (n > 0 ? static_cast<float>(slot) * 360.f / static_cast<float>(n) : 0.f);
}

bool LuckySpinWheel::FreeSpin() { return Spin(freeWeights); }
bool LuckySpinWheel::RewardedSpin() { return Spin(rewardedWeights); }

bool LuckySpinWheel::Spin(const std::vector<float>& weights) {
  if (_spinning) return false;
  if (slots.empty()) {
    Log::Warning(gameObject().name() + ": the wheel has no slots; nothing to spin");
    return false;
  }
  _spinning = true;
  result = GetWeightedSlot(weights);
  _elapsed = 0.f;
  const Transform* wheel = tWheel.Get();
  // Starting from the wheel's present angle avoids a jump when it still rests on an earlier prize.
  _from = wheel ? wheel->localEulerAngles().z : 0.f;
  _to = TargetAngle(result);
  return true;
}

void LuckySpinWheel::Update() {
  if (!_spinning) return;
  _elapsed += Time::deltaTime();
  // Progress is capped at 1 so a long frame cannot overshoot; a duration of 0 or less finishes in
  // the first Update.
  const float t = spinDuration > 0.f ? std::min(1.f, _elapsed / spinDuration) : 1.f;
  if (Transform* wheel = tWheel.Get())
    wheel->SetLocalEulerAngles({0.f, 0.f, _from + (_to - _from) * EaseValue(Ease::InOutCirc, t)});
  if (t >= 1.f) FinishSpin();
}

void LuckySpinWheel::FinishSpin() {
  if (!_spinning) return;
  // Cleared before paying: if the payout itself raises the save notice, the nested call returns at
  // the guard above and the prize is not paid twice.
  _spinning = false;
  // Sets the exact end angle, which matters when the spin is cut short before Update gets there.
  if (Transform* wheel = tWheel.Get()) wheel->SetLocalEulerAngles({0.f, 0.f, _to});
  Log::Info("Slot number " + std::to_string(result) + " wins!");
  if (result >= 0 && result < NbSlots()) GiveRewards(slots[static_cast<size_t>(result)]);
  PlayFx();
}

void LuckySpinWheel::GiveRewards(const WheelSlot& slot) {
  if (slot.item == CollectableItems::Gem) {
    if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddGems(slot.amount, false);
  } else if (slot.item == CollectableItems::Coin) {  // coins go to the wallet, where they count
    if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddCoins(slot.amount, false);
  } else if (CollectableManager* items = CollectableManager::Instance.Get()) {
    items->SaveItem(slot.item, slot.amount, false);
  }
}

void LuckySpinWheel::PlayFx() {
  if (GameObject* fx = _fxConfettis.Get()) {
    // Switching off first makes the effect start again even if it is still active from the last
    // spin.
    fx->SetActive(false);
    fx->SetActive(true);
  }
}

}  // namespace fs
