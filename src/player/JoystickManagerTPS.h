#pragma once
// JoystickManagerTPS: the on-screen joystick references (single instance).
#include "core/OVBehaviour.h"

namespace fs {

class CameraSwipeArea;
class Joystick;

class JoystickManagerTPS : public OVBehaviour {
 public:
  static inline Ref<JoystickManagerTPS> Instance;

  // ---- designer fields
  Ref<CameraSwipeArea> cameraSwipeArea;
  Ref<Joystick> moveJoystick;        // fixed base; read by the motor controller
  Ref<Joystick> fullscreenJoystick;  // hidden at creation

  void Awake() override;
};

}  // namespace fs
