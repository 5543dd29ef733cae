#include "enemies/FaceCamera.h"

#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(FaceCamera) { type.Base<OVBehaviour>(); }

void FaceCamera::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // The same turn as the camera: the face points where the camera looks, so it reads flat on screen.
  transform().SetRotation(camera->transform().rotation());
}

}  // namespace fs
