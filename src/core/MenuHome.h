#pragma once
// MenuHome: the home screen: Play (behind an interstitial) and the publisher's settings panel. While
// it is shown and no advertisement covers it, it keeps the connectivity check going.
#include "core/AMenu.h"

namespace fs {

class Button;

class MenuHome : public AMenu {
 public:
  // ---- designer fields
  Ref<Button> bPlay, bSetting;

  // ---- life cycle
  void Start() override;       // wires the buttons
  void LateUpdate() override;  // the connectivity check

  // ---- actions
  void Play();  // an interstitial, then Playing
};

}  // namespace fs
