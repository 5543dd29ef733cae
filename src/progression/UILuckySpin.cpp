/*
 * Offers spins of a LuckySpinWheel and keeps track of whether the free one is left. The stored
 * flag and the visible widgets change together: FreeSpin clears the flag and swaps the button for
 * the remaining-time text, and ResetDaily reverses both. Turning the wheel is left to the wheel
 * itself.
 */
#include "progression/UILuckySpin.h"

#include "core/DataManager.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/LuckySpinWheel.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(UILuckySpin) {
  type.Base<AMenu>()
      .Field("luckySpin", &UILuckySpin::luckySpin)
      .Field("bFreeSpin", &UILuckySpin::bFreeSpin)
      .Field("bSpin", &UILuckySpin::bSpin)
      .Field("bBack", &UILuckySpin::bBack)
      .Field("tmpRemainingTime", &UILuckySpin::tmpRemainingTime)
      .Operation("Open", &UILuckySpin::Open)
      .Operation("ResetDaily", &UILuckySpin::ResetDaily);
}

void UILuckySpin::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bBack.Get()) b->onClick.AddListener(this, [this] { Hide(); });
  if (Button* b = bFreeSpin.Get()) b->onClick.AddListener(this, [this] { FreeSpin(); });
  if (Button* b = bSpin.Get()) b->onClick.AddListener(this, [this] { RewardedSpin(); });
}

void UILuckySpin::Start() {
  const DataManager* data = dataManager();
  // A missing key counts as an unused spin, so a new player starts with the free button; the same
  // holds when there is no data manager.
  ShowFree(data ? data->GetBool(kFreeSpinKey, true) : true);
}

void UILuckySpin::ShowFree(bool free) {
  ScreenKit::Show(bFreeSpin.Get(), free);
  ScreenKit::Show(tmpRemainingTime.Get(), !free);
}

void UILuckySpin::Open() { Display(); }

bool UILuckySpin::FreeSpin() {
  LuckySpinWheel* wheel = luckySpin.Get();
  DataManager* data = dataManager();
  if (!wheel || wheel->IsSpinning()) return false;  // the free spin is kept for later
  // The stored flag is tested here too, so a call that does not come from the visible button
  // cannot spin twice on one day's allowance.
  if (data && !data->GetBool(kFreeSpinKey, true)) return false;
  // The flag is cleared before the wheel starts, so the spin already counts as used while the
  // wheel turns.
  if (data) data->SetBool(kFreeSpinKey, false);
  ShowFree(false);
  return wheel->FreeSpin();
}

void UILuckySpin::RewardedSpin() {
  LuckySpinWheel* wheel = luckySpin.Get();
  OVManager* ov = ovManager();
  if (!wheel || wheel->IsSpinning() || !ov) return;  // no video is spent on a dropped spin
  // The answer arrives after the video, so the callback captures a Ref to the wheel and not this
  // screen. A failed video or a wheel that has gone gives no spin.
  ov->RequestRewardedVideo([wheel = luckySpin](bool success) {
    if (LuckySpinWheel* w = wheel.Get(); success && w) w->RewardedSpin();
  });
}

void UILuckySpin::ResetDaily() {
  ShowFree(true);
  if (DataManager* data = dataManager()) data->SetBool(kFreeSpinKey, true);
}

}  // namespace fs
