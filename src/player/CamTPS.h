#pragma once
// CamTPS: the third-person camera rig: follow, lock and cutscene virtual cameras over one rendering
// camera, and the shared camera effects (shake, slow motion, focus shots, field-of-view tweens).
#include "platform/math/Math.h"
#include "player/Cam.h"

namespace fs {

class CameraNoise;
class PlayerCameraController;
class Transform;
class Tween;
class VirtualCamera;

class CamTPS : public Cam {
 public:
  // ---- designer fields
  Ref<VirtualCamera> playerVCam;  // follow camera
  Ref<PlayerCameraController> playerCameraScript;
  Ref<VirtualCamera> cutsceneVCam;
  Ref<VirtualCamera> lockVCam;
  bool enableSlowMotion = false;

  // ---- found at creation
  Ref<CameraNoise> noiseMainCam, noiseLockCam;
  float _fovBase = 60;
  Vector3 _basePos{0.f};

  // ---- life cycle
  void Awake() override;  // registers CAM, remembers the lens, finds the noises, cutscene camera off
  void Start() override;  // follow and cutscene cameras follow the player

  // ---- effects
  void CamShake(float amplitude, float frequency, float duration);
  Tween* DoFov(VirtualCamera* vcam, float newFov, float duration);
  void SlowMotion(Transform* t);
  void MiniSlowMo(Transform* t);
  void FocusCam(Transform* itemToWatch, Transform* pos);
  void FocusCamFollow(Transform* itemToWatch, Transform* pos, bool stopFollow);
  void SetCutsceneCamera(Transform* cameraTarget);
  void SetLockedCamera(Transform* target);
};

}  // namespace fs
