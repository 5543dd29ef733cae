#pragma once
// Sbillboard: keeps a world-space widget (a health bar, a label) facing the same way as the camera,
// late in the frame. The camera is `customCam` when asked for and set, else the main camera.
#include "core/OVBehaviour.h"

namespace fs {

class Sbillboard : public OVBehaviour {
 public:
  bool useCumtomCam = false;
  Ref<Transform> customCam;
  Ref<Transform> _targetCam;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace fs
