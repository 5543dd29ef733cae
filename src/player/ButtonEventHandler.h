#pragma once
// ButtonEventHandler: turns a button into separate press and release events (the jump acts on press).
#include "core/OVBehaviour.h"
#include "platform/runtime/Event.h"

namespace fs {

class Button;

class ButtonEventHandler : public OVBehaviour {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;
  Ref<Button> btn;  // the button on the same object, found at creation

  void Awake() override;
};

}  // namespace fs
