#include "player/Cam.h"

#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Cam) { type.Base<OVBehaviour>().Field("ovCamera", &Cam::ovCamera); }

void Cam::Awake() {
  OVBehaviour::Awake();
  SetCam(this);
}

}  // namespace fs
