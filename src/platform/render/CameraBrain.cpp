#include "platform/render/CameraBrain.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraEnums.h"
#include "platform/render/CameraRig.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(CameraBrain) {
  type.Field("defaultBlendTime", &CameraBrain::defaultBlendTime)
      .Field("blendEase", &CameraBrain::blendEase)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

float CameraBrain::blendProgress() const {
  if (!_blending || _duration <= 0.f) return 1.f;
  return Math::Clamp01(_elapsed / _duration);
}

bool CameraBrain::IsLive(const VirtualCamera* cam) const {
  return cam && (_live.Get() == cam || (_blending && _from.Get() == cam));
}

void CameraBrain::Step(float dt) {
  CameraRig& rig = world().GetModule<CameraRig>();
  VirtualCamera* best = rig.Choose();
  if (!best) {
    _live = nullptr;
    _blending = false;
    return;  // nothing to film through: the camera stays where it is
  }
  if (best != _live.Get()) {
    float time = best->blendInTime >= 0.f ? best->blendInTime : defaultBlendTime;
    if (_hasOutput && time > 0.f && blendEase != BlendEase::Cut) {
      // From a blend in progress, start from what is on screen; else from the previous camera.
      _from = _blending ? Ref<VirtualCamera>() : _live;
      _fromState = _output;
      _elapsed = 0.f;
      _duration = time;
      _blending = true;
    } else {
      _blending = false;
    }
    _live = best;
  } else if (_blending) {
    _elapsed += dt;
  }
  if (_blending) {
    VirtualCamera* from = _from.Get();
    if (from && from->isActiveAndEnabled()) _fromState = from->state();
    // Within 10 us counts as done: a sum of frame times falls just short of the blend time.
    bool done = _elapsed + 1e-5f >= _duration;
    _output = CameraState::Lerp(_fromState, best->state(), done ? 1.f : EaseBlend(blendEase, _elapsed / _duration));
    if (done) {
      _blending = false;
      _from = nullptr;
    }
  } else {
    _output = best->state();
  }
  _hasOutput = true;
  transform().SetPositionAndRotation(_output.position, _output.rotation);
  if (Camera* cam = gameObject().GetComponent<Camera>()) cam->SetFieldOfView(_output.fieldOfView);
}

void CameraBrain::OnEnable() { world().GetModule<CameraRig>().AddBrain(this); }

void CameraBrain::OnDisable() {
  if (CameraRig* rig = world().FindModule<CameraRig>()) rig->RemoveBrain(this);
}

}  // namespace fs
