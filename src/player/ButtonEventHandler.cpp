#include "player/ButtonEventHandler.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(ButtonEventHandler) { type.Base<OVBehaviour>(); }

void ButtonEventHandler::Awake() {
  OVBehaviour::Awake();
  btn = gameObject().GetComponent<Button>();
  Button* b = btn.Get();
  if (!b) {
    Log::Warning("ButtonEventHandler on '" + gameObject().name() + "': no Button on the object; it raises nothing");
    return;
  }
  // The button only presses while usable, so an unusable button raises nothing here either.
  b->onPress.AddListener(this, [this] { onPointerDown.Invoke(); });
  b->onRelease.AddListener(this, [this] { onPointerUp.Invoke(); });
}

}  // namespace fs
