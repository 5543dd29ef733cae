#pragma once
// Cam: the game camera, registered as CAM: the rendering camera.
#include "core/OVBehaviour.h"

namespace fs {

class Camera;

class Cam : public OVBehaviour {
 public:
  Ref<Camera> ovCamera;  // the rendering camera

  void Awake() override;  // base step, registers CAM
};

}  // namespace fs
