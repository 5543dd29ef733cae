#include "player/ButtonManagerTPS.h"

#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(ButtonManagerTPS) { type.Base<OVBehaviour>().Field("bHub", &ButtonManagerTPS::bHub); }

void ButtonManagerTPS::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

void ButtonManagerTPS::SetHubUsable(bool usable) {
  if (Button* b = bHub.Get()) b->SetInteractable(usable);
}

}  // namespace fs
