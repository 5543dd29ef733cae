#include "enemies/Sbillboard.h"

#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(Sbillboard) {
  type.Base<OVBehaviour>().Field("useCumtomCam", &Sbillboard::useCumtomCam).Field("customCam", &Sbillboard::customCam);
}

void Sbillboard::Start() {
  if (useCumtomCam && customCam)
    _targetCam = customCam;
  else if (Camera* c = Camera::main())
    _targetCam = &c->transform();
}

void Sbillboard::LateUpdate() {
  // The main camera of a new run of the scene is looked up again.
  if (!_targetCam)
    if (Camera* c = Camera::main()) _targetCam = &c->transform();
  Transform* cam = _targetCam.Get();
  if (!cam) return;
  const Vector3 forward = cam->forward();
  transform().SetRotation(Math::LookRotation(forward, cam->up()));
}

}  // namespace fs
