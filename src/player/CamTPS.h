#pragma once
// CamTPS: the third-person camera rig: follow, lock and cutscene virtual cameras over one rendering
// camera, and the shared camera effects (shake, slow motion, focus shots, field-of-view tweens).
// The rig films through the cutscene camera whenever it is active, else the lock camera, else the
// follow camera (by their priorities in content).
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "player/Cam.h"

namespace fs {

class PlayerCameraController;
class Transform;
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
  // The cameras whose noise shakes the picture (amplitude and frequency gains): follow and lock.
  Ref<VirtualCamera> noiseMainCam, noiseLockCam;
  float _fovBase = 60;
  Vector3 _basePos{0.f};

  // ---- life cycle
  void Awake() override;  // registers CAM, remembers the lens, finds the noises, cutscene camera off
  void Start() override;  // follow, lock and cutscene cameras follow the player

  // ---- effects
  // Shakes the lock camera in lock mode, else the follow camera; its gains go back to 0 after
  // `duration` seconds of game time (a newer shake overwrites the gains; each reset fires).
  void CamShake(float amplitude, float frequency, float duration);
  // Tweens the camera's field of view (default ease). Returns the handle of that tween, kept by
  // the rig until the next DoFov (copy it); null without a camera.
  Tween* DoFov(VirtualCamera* vcam, float newFov, float duration);
  void SlowMotion(Transform* t);  // kill shot from the side, time scale 0.1 for 0.25 s of game time
  void MiniSlowMo(Transform* t);  // a short wide-angle quarter-speed beat
  void FocusCam(Transform* itemToWatch, Transform* pos);  // 1.5 s shot from pos on the item
  void FocusCamFollow(Transform* itemToWatch, Transform* pos, bool stopFollow);
  void SetCutsceneCamera(Transform* cameraTarget);  // placed like the target; none: off
  void SetLockedCamera(Transform* target);          // lock view on an enemy; none: off

 private:
  void PlaceCutscene(const Vector3& position, Transform* watch);
  void CutsceneOff();
  bool InLockMode() const;

  Tween _fovTween;
};

}  // namespace fs
