#include "player/CameraSwipeArea.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(CameraSwipeArea) { type.Base<OVBehaviour>(); }

void CameraSwipeArea::Awake() { OVBehaviour::Awake(); }
void CameraSwipeArea::Start() {}
void CameraSwipeArea::LateUpdate() { input = {0.f, 0.f}; }

}  // namespace fs
