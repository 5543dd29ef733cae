#pragma once
// FaceCamera: turns its object to face the rendering camera after the camera has moved (world-space
// labels and enemy health bars).
#include "core/OVBehaviour.h"

namespace fs {

class FaceCamera : public OVBehaviour {
 public:
  void LateUpdate() override;
};

}  // namespace fs
