#pragma once
// MenuWin: the win screen: Next goes back to the home screen behind an interstitial.
#include "core/AMenu.h"

namespace fs {

class Button;

class MenuWin : public AMenu {
 public:
  // ---- designer fields
  Ref<Button> bNext;

  // ---- life cycle
  void Start() override;  // wires the button

  // ---- actions
  void Next();
};

}  // namespace fs
