#pragma once
// AMenu: a screen that the game state shows and hides (its own object). The four screens are
// MenuHome, MenuGame (the in-play HUD), MenuLose and MenuWin.
#include "core/OVBehaviour.h"

namespace fs {

class AMenu : public OVBehaviour {
 public:
  virtual void Display();  // activates the menu's object
  virtual void Hide();     // deactivates it
};

}  // namespace fs
