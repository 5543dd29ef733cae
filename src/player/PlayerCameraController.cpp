#include "player/PlayerCameraController.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(PlayerCameraController) {
  type.Base<OVBehaviour>()
      .Field("rotSpeed", &PlayerCameraController::rotSpeed)
      .Field("inputFactor", &PlayerCameraController::inputFactor)
      .Field("resetTime", &PlayerCameraController::resetTime);
}

void PlayerCameraController::Start() {}
void PlayerCameraController::Update() {}
void PlayerCameraController::SetForward(const Vector3&) {}

}  // namespace fs
