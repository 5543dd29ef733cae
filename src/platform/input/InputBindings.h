#pragma once
// InputBindings: which keys and pad buttons press which on-screen controls, as content
// ("Input/Bindings"). Keys press the buttons whose action they are bound to (the top-most usable
// one), movement keys and the left stick feed the joystick of the move action, and the right stick
// drags the swipe area of the look action. On menus, focus keys walk the focusable buttons.
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace fs {

struct ActionBinding {
  std::string action;             // a button's action ("Jump")
  std::vector<std::string> keys;  // key names ("Space")
  std::vector<std::string> pad;   // pad button names ("A")
};

class InputBindings : public Asset {
 public:
  std::vector<ActionBinding> actions;
  std::vector<std::string> moveUp, moveDown, moveLeft, moveRight;
  // Menus: keys and pad buttons that move the focus among focusable buttons, and that press the
  // focused one. A key bound to a usable button's action presses that button instead.
  std::vector<std::string> focusNextKeys, focusNextPad, focusPreviousKeys, focusPreviousPad;
  std::vector<std::string> submitKeys, submitPad;
  std::string moveAction = "Move";
  std::string lookAction = "Look";
  float lookSpeed = 900.f;  // swipe pixels per second with the right stick fully tilted
  // When above 0, the stick drags this many screen heights per second instead of lookSpeed, so
  // the camera turns as fast on every screen size.
  float lookScreens = 0.f;
  float stickDeadZone = 0.15f;  // stick lengths below this read zero
};

}  // namespace fs
