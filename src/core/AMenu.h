#pragma once
// AMenu: a screen that the game state shows and hides (its own object).
#include "core/OVBehaviour.h"

namespace fs {

class Button;

class AMenu : public OVBehaviour {
 public:
  virtual void Display();  // activates the menu's object
  virtual void Hide();     // deactivates it
};

// The home screen.
class MenuHome : public AMenu {
 public:
  Ref<Button> bPlay, bSetting;
};

// The in-play HUD.
class MenuGame : public AMenu {
 public:
  Ref<Button> bBack, bSetting, bInventory, bQuest;
};

// The lose screen.
class MenuLose : public AMenu {
 public:
  Ref<Button> bRetry, bContinue;
};

// The win screen.
class MenuWin : public AMenu {
 public:
  Ref<Button> bNext;
};

}  // namespace fs
