/*
 * Switches the lock and cutscene views on and off by activating their objects, while the follow
 * camera is never switched here. Slow motion and focus shots place the cutscene camera through
 * PlaceCutscene and end in CutsceneOff, which hands it back to following the player. Timed effects
 * undo themselves in delayed callbacks that write fixed values, not remembered ones, and they
 * share one time scale and one cutscene camera. Awake needs the base step first, and Start needs
 * the player to be registered.
 */
#include "player/CamTPS.h"

#include "combat/BattleManager.h"
#include "combat/CaptureLockIndicator.h"
#include "core/LabelManager.h"
#include "enemies/Enemy.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCameraController.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(CamTPS) {
  type.Base<Cam>()
      .Field("playerVCam", &CamTPS::playerVCam)
      .Field("playerCameraScript", &CamTPS::playerCameraScript)
      .Field("cutsceneVCam", &CamTPS::cutsceneVCam)
      .Field("lockVCam", &CamTPS::lockVCam)
      .Field("enableSlowMotion", &CamTPS::enableSlowMotion);
}

namespace {

void SetLive(VirtualCamera* v, bool on) {
  if (v) v->gameObject().SetActive(on);
}

}  // namespace

// ---- life cycle

void CamTPS::Awake() {
  // The base step fills ovCamera when it is unset, so it has to run before the lens and position
  // are read from it below.
  Cam::Awake();
  SetCam(this);
  if (Camera* c = ovCamera.Get()) {
    _basePos = c->transform().localPosition();
    _fovBase = c->fieldOfView;
  }
  noiseMainCam = playerVCam;
  noiseLockCam = lockVCam;
  if (!playerVCam) Log::Warning("CamTPS on '" + gameObject().name() + "': no follow camera");
  // A null target means off. The follow and look-at targets are set again in Start, once a player
  // can be expected.
  SetCutsceneCamera(nullptr);
}

void CamTPS::Start() {
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) {
    Log::Warning("CamTPS on '" + gameObject().name() + "': no player to follow");
    return;
  }
  Transform* body = &p->transform();
  if (VirtualCamera* v = playerVCam.Get()) v->SetFollow(body);
  // The lock view stays behind the player and turns to the locked enemy.
  if (VirtualCamera* v = lockVCam.Get(); v && !v->follow) v->SetFollow(body);
  if (VirtualCamera* v = cutsceneVCam.Get()) {
    v->SetFollow(body);
    v->SetLookAt(p->forwardAnchor.Get());
  }
}

// ---- effects

bool CamTPS::InLockMode() const {
  // Without a player or battle manager this counts as not locked, so CamShake falls back to the
  // follow camera.
  PlayerTPS* p = player<PlayerTPS>();
  BattleManager* b = p ? p->battleManager.Get() : nullptr;
  return b && b->isInLockMode;
}

void CamTPS::CamShake(float amplitude, float frequency, float duration) {
  Ref<VirtualCamera> noise = InLockMode() ? noiseLockCam : noiseMainCam;
  VirtualCamera* v = noise.Get();
  if (!v) return;
  v->SetNoiseGains(amplitude, frequency);
  // Resets the very camera it shook, even when the lock changed in between.
  InvokeCallback(duration, [noise] {
    if (VirtualCamera* cam = noise.Get()) cam->SetNoiseGains(0.f, 0.f);
  });
}

Tween* CamTPS::DoFov(VirtualCamera* vcam, float newFov, float duration) {
  if (!vcam) return nullptr;
  _fovTween = Tweens::To<float>([vcam] { return vcam->fieldOfView; },
                                [vcam](const float& f) { vcam->SetFieldOfView(f); }, newFov, duration, vcam);
  return &_fovTween;
}

void CamTPS::SlowMotion(Transform* t) {
  if (!enableSlowMotion || !t) return;
  // The shot is taken 10 to one side and 2 up, on the side nearer the rendering camera. With the
  // target at the origin, unrotated, and the eye at (4, 3, -8), the left spot is about 16.2 away
  // and the right one about 10.0, so the right one is used.
  Vector3 at = t->position();
  Vector3 left = at - t->right() * 10.f + t->up() * 2.f;
  Vector3 right = at + t->right() * 10.f + t->up() * 2.f;
  Vector3 eye = ovCamera ? ovCamera->transform().position() : transform().position();
  PlaceCutscene(Math::Distance(left, eye) < Math::Distance(right, eye) ? left : right, nullptr);
  // PlaceCutscene got no watch target and kept the old rotation, so the shot is aimed here, once,
  // at where the target stood.
  if (VirtualCamera* v = cutsceneVCam.Get()) v->LookAtPoint(at);
  // Both delays count game time from the call: the restore itself runs at a tenth of the speed,
  // so the shot lasts 0.1 s + 2.5 s of real time.
  InvokeCallback(0.1f, [] { Time::SetTimeScale(0.1f); });
  InvokeCallback(0.35f, [this] {
    Time::SetTimeScale(1.f);
    CutsceneOff();
  });
}

void CamTPS::MiniSlowMo(Transform*) {
  if (!enableSlowMotion) return;
  // Lens first, slowdown second: 0.1 s at full speed, then 0.1 s of game time at a quarter speed,
  // which is 0.4 s of real time. The lens ends at 95 whatever it was before.
  if (VirtualCamera* v = playerVCam.Get()) v->SetFieldOfView(105.f);
  InvokeCallback(0.1f, [] { Time::SetTimeScale(0.25f); });
  InvokeCallback(0.2f, [this] {
    Time::SetTimeScale(1.f);
    if (VirtualCamera* v = playerVCam.Get()) v->SetFieldOfView(95.f);
  });
}

void CamTPS::FocusCam(Transform* itemToWatch, Transform* pos) {
  if (!pos) return;
  PlaceCutscene(pos->position(), itemToWatch);
  InvokeCallback(1.5f, [this] { CutsceneOff(); });
}

void CamTPS::FocusCamFollow(Transform* itemToWatch, Transform* pos, bool stopFollow) {
  if (stopFollow) {
    CutsceneOff();
    return;
  }
  // No timer here: the shot stays until a call with stopFollow, and repeated calls place the
  // camera anew. Without a pos nothing changes.
  if (pos) PlaceCutscene(pos->position(), itemToWatch);
}

void CamTPS::SetCutsceneCamera(Transform* cameraTarget) {
  VirtualCamera* v = cutsceneVCam.Get();
  if (!v) return;
  if (!cameraTarget) {
    CutsceneOff();
    return;
  }
  // The target's own rotation frames this shot, so both tracking targets are cleared before the
  // camera is placed.
  v->SetFollow(nullptr);
  v->SetLookAt(nullptr);
  v->PlaceAt(cameraTarget->position(), cameraTarget->rotation());
  SetLive(v, true);
}

void CamTPS::PlaceCutscene(const Vector3& position, Transform* watch) {
  VirtualCamera* v = cutsceneVCam.Get();
  if (!v) return;
  // A placed shot stands still: following the player would pull it off its spot.
  v->SetFollow(nullptr);
  v->SetLookAt(watch);
  // The old rotation is kept unless there is something to watch, in which case the next line turns
  // the camera to it.
  v->PlaceAt(position, v->transform().rotation());
  if (watch) v->LookAtPoint(watch->position());
  SetLive(v, true);
}

void CamTPS::CutsceneOff() {
  VirtualCamera* v = cutsceneVCam.Get();
  if (!v) return;
  SetLive(v, false);
  // Back to following the player, looking ahead of it, for the next time it is switched on unplaced.
  if (PlayerTPS* p = player<PlayerTPS>()) {
    v->SetFollow(&p->transform());
    v->SetLookAt(p->forwardAnchor.Get());
  }
}

void CamTPS::SetLockedCamera(Transform* target) {
  // The search goes up the parents, so a target point below an enemy's root also counts. Anything
  // else is handled like null, with a warning.
  bool enemy = target && target->gameObject().GetComponentInParent<Enemy>();
  if (target && !enemy)
    Log::Warning("CamTPS: '" + target->gameObject().name() + "' is no enemy; the lock view stays off");
  if (VirtualCamera* v = lockVCam.Get()) {
    // Switching off leaves the last look-at target in place; only the object goes inactive.
    if (enemy) v->SetLookAt(target);
    SetLive(v, enemy);
  }
  if (LabelManager* labels = LabelManager::Instance.Get())
    if (CaptureLockIndicator* indicator = labels->captureLockIndicator.Get())
      indicator->SetTarget(enemy ? target : nullptr, false);
  // The follow camera goes on from the view the player saw last.
  if (PlayerCameraController* orbit = playerCameraScript.Get())
    if (Camera* c = ovCamera.Get()) {
      // TakeView gets the turn around the vertical axis first, then the tilt.
      Vector3 e = c->transform().eulerAngles();
      orbit->TakeView(e.y, e.x);
    }
}

}  // namespace fs
