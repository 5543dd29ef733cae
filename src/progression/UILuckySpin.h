#pragma once
// UILuckySpin: the lucky-spin screen. One free spin ("LUCKYSPIN", true until used and until the
// daily reset) and any number of spins for a rewarded video. While the wheel turns neither button
// does anything (the free spin is not spent). Open() shows it (the wheel keeper's "yes" calls it;
// until then a developer key does).
#include "core/AMenu.h"

namespace fs {

class Button;
class LuckySpinWheel;
class Text;

class UILuckySpin : public AMenu {
 public:
  static constexpr const char* kFreeSpinKey = "LUCKYSPIN";

  Ref<LuckySpinWheel> luckySpin;
  Ref<Button> bFreeSpin, bSpin, bBack;
  Ref<Text> tmpRemainingTime;

  void Awake() override;  // the back button hides the screen
  void Start() override;  // free button or remaining-time text from the store

  void Open();
  bool FreeSpin();
  void RewardedSpin();
  void ResetDaily();

 private:
  void ShowFree(bool free);
};

}  // namespace fs
