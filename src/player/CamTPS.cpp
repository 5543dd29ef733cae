#include "player/CamTPS.h"

#include "platform/render/CameraNoise.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/Registry.h"
#include "player/PlayerCameraController.h"

namespace fs {

FS_COMPONENT(CamTPS) {
  type.Base<Cam>()
      .Field("playerVCam", &CamTPS::playerVCam)
      .Field("playerCameraScript", &CamTPS::playerCameraScript)
      .Field("cutsceneVCam", &CamTPS::cutsceneVCam)
      .Field("lockVCam", &CamTPS::lockVCam)
      .Field("enableSlowMotion", &CamTPS::enableSlowMotion);
}

void CamTPS::Awake() { Cam::Awake(); }
void CamTPS::Start() {}
void CamTPS::CamShake(float, float, float) {}
Tween* CamTPS::DoFov(VirtualCamera*, float, float) { return nullptr; }
void CamTPS::SlowMotion(Transform*) {}
void CamTPS::MiniSlowMo(Transform*) {}
void CamTPS::FocusCam(Transform*, Transform*) {}
void CamTPS::FocusCamFollow(Transform*, Transform*, bool) {}
void CamTPS::SetCutsceneCamera(Transform*) {}
void CamTPS::SetLockedCamera(Transform*) {}

}  // namespace fs
