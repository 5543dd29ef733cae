#pragma once
// Cam: the game camera, registered as CAM: the rendering camera.
#include "core/OVBehaviour.h"

namespace fs {

class Camera;

class Cam : public OVBehaviour {
 public:
  Ref<Camera> ovCamera;  // the rendering camera; empty: the first camera on this object or below

  void Awake() override;  // base step, registers CAM
};

}  // namespace fs
