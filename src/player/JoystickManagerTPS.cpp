/*
 * Publishes the on-screen control references through Instance and switches the full-screen
 * joystick's object off at creation, so it stays hidden until something activates it; an unset
 * reference is skipped.
 */
#include "player/JoystickManagerTPS.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Joystick.h"
#include "player/CameraSwipeArea.h"

namespace fs {

FS_COMPONENT(JoystickManagerTPS) {
  type.Base<OVBehaviour>()
      .Field("cameraSwipeArea", &JoystickManagerTPS::cameraSwipeArea)
      .Field("moveJoystick", &JoystickManagerTPS::moveJoystick)
      .Field("fullscreenJoystick", &JoystickManagerTPS::fullscreenJoystick);
}

void JoystickManagerTPS::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
  if (Joystick* j = fullscreenJoystick.Get()) j->gameObject().SetActive(false);
}

}  // namespace fs
