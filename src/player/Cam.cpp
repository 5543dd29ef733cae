/*
 * Registers the component as the shared camera at creation, first falling back to a Camera found
 * on or below its object when none is assigned.
 */
#include "player/Cam.h"

#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(Cam) { type.Base<OVBehaviour>().Field("ovCamera", &Cam::ovCamera); }

void Cam::Awake() {
  OVBehaviour::Awake();
  if (!ovCamera) ovCamera = gameObject().GetComponentInChildren<Camera>(true);
  if (!ovCamera) Log::Warning("Cam on '" + gameObject().name() + "': no rendering camera");
  SetCam(this);
}

}  // namespace fs
