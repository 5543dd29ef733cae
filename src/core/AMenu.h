#pragma once
// AMenu: a screen that the game state shows and hides (its own object). The four screens are
// MenuHome, MenuGame (the in-play HUD), MenuLose and MenuWin.
#include "core/OVBehaviour.h"
#include "core/States.h"

namespace fs {

class AMenu : public OVBehaviour {
 public:
  virtual void Display();  // activates the menu's object
  virtual void Hide();     // deactivates it

 protected:
  // Asks the publisher for an interstitial (no delay, not forced) and then sets the game state;
  // without a publisher layer the state is set at once.
  static void StateAfterInterstitial(States state);
};

}  // namespace fs
