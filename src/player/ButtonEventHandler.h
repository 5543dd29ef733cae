#pragma once
// ButtonEventHandler: turns a button into separate press and release events (the jump acts on press).
#include "core/OVBehaviour.h"
#include "platform/runtime/Event.h"

namespace fs {

class Button;

class ButtonEventHandler : public OVBehaviour {
 public:
  Event<> onPointerDown;  // a finger (or a key bound to the button) pressed it
  Event<> onPointerUp;    // that press ended
  Ref<Button> btn;        // the button on the same object, found at creation

  void Awake() override;  // finds the button and relays its press and release
};

}  // namespace fs
