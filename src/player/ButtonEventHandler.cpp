#include "player/ButtonEventHandler.h"

#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(ButtonEventHandler) { type.Base<OVBehaviour>(); }

void ButtonEventHandler::Awake() {
  OVBehaviour::Awake();
  btn = gameObject().GetComponent<Button>();
}

}  // namespace fs
