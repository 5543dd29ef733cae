/*
 * Works out, once per UpdateState call, the pose and lens a camera films with, and registers the
 * camera with the world's CameraRig. Enabling takes an activation number from the rig and seeds
 * the state; disabling removes the camera again. An update first moves the object to its follow
 * target, then turns it to its look-at target, then copies that pose into _state, where noise is
 * added without touching the object.
 */
#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/render/CameraNoise.h"
#include "platform/render/CameraRig.h"
#include "platform/render/DrawnPose.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(VirtualCamera) {
  type.Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("cameraDistance", &VirtualCamera::cameraDistance)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("blendInTime", &VirtualCamera::blendInTime)
      .Field("noiseAmplitudeGain", &VirtualCamera::noiseAmplitudeGain)
      .Field("noiseFrequencyGain", &VirtualCamera::noiseFrequencyGain)
      .Field("noisePositionAmplitude", &VirtualCamera::noisePositionAmplitude)
      .Field("noiseRotationAmplitude", &VirtualCamera::noiseRotationAmplitude)
      .Field("noiseFrequency", &VirtualCamera::noiseFrequency)
      .Field("noiseSeed", &VirtualCamera::noiseSeed)
      .Operation("SetFieldOfView", &VirtualCamera::SetFieldOfView)
      .Operation("SetPriority", &VirtualCamera::SetPriority)
      .Setter("noiseAmplitudeGain", &VirtualCamera::noiseAmplitudeGain)
      .Setter("noiseFrequencyGain", &VirtualCamera::noiseFrequencyGain);
}

void VirtualCamera::SetFieldOfView(float degrees) {
  // A NaN or infinite value is ignored and the old angle stays; 200 becomes 179 and 0 becomes
  // 0.01.
  if (std::isfinite(degrees)) fieldOfView = Math::Clamp(degrees, 0.01f, 179.f);
}

void VirtualCamera::SetNoiseGains(float amplitude, float frequency) {
  noiseAmplitudeGain = amplitude;
  noiseFrequencyGain = frequency;
}

void VirtualCamera::PlaceAt(const Vector3& position, const Quaternion& rotation) {
  transform().SetPositionAndRotation(position, rotation);
}

void VirtualCamera::LookAtPoint(const Vector3& point) {
  Vector3 dir = point - transform().position();
  // Closer than about 1e-6 units (the square is compared) there is no usable direction, so the
  // rotation is left alone.
  if (Math::SqrMagnitude(dir) > 1e-12f) transform().SetRotation(Math::LookRotation(dir));
}

void VirtualCamera::MoveToTopOfPrioritySubqueue() {
  if (CameraRig* rig = world().FindModule<CameraRig>()) _activation = rig->NextActivation();
}

bool VirtualCamera::isLive() const {
  CameraRig* rig = world().FindModule<CameraRig>();
  return rig && rig->IsLive(this);
}

void VirtualCamera::UpdateState(float dt) {
  Transform& t = transform();
  // Targets are taken where they are drawn this frame (a character between its physics steps), so
  // a followed character holds still on screen at any frame rate.
  if (Transform* target = follow.Get()) {
    // Pulled back along the camera's current forward: an orbit script turns the camera, the
    // follow keeps the target framed at the distance.
    t.SetPosition(DrawnPosition(*target) + followOffset - t.forward() * cameraDistance);
  }
  // Must come after the follow step: the direction is measured from the position just set.
  if (Transform* target = lookAt.Get()) LookAtPoint(DrawnPosition(*target));
  _state.position = t.position();
  _state.rotation = t.rotation();
  _state.fieldOfView = fieldOfView;

  // Summing scaled steps, instead of multiplying total time by the gain, keeps the noise from
  // jumping when the gain changes. The clock also runs while the amplitude is 0.
  if (std::isfinite(dt) && std::isfinite(noiseFrequencyGain)) _noiseTime += dt * noiseFrequencyGain;
  if (noiseAmplitudeGain == 0.f || !std::isfinite(noiseAmplitudeGain)) return;
  float time = _noiseTime * noiseFrequency;
  // Six channels per seed, three for position and three for rotation: seed 2 uses 12 to 17, so
  // neighbouring seeds share none.
  uint32_t seed = static_cast<uint32_t>(noiseSeed) * 6u;
  Vector3 p{CameraNoise::Value(time, seed), CameraNoise::Value(time, seed + 1), CameraNoise::Value(time, seed + 2)};
  Vector3 r{CameraNoise::Value(time, seed + 3), CameraNoise::Value(time, seed + 4), CameraNoise::Value(time, seed + 5)};
  p = p * noisePositionAmplitude * noiseAmplitudeGain;
  r = r * noiseRotationAmplitude * noiseAmplitudeGain;
  // Goes before the rotation noise, so the offset follows the unshaken camera axes.
  _state.position += Math::Rotate(_state.rotation, p);
  _state.rotation = _state.rotation * Math::Euler(r);
}

void VirtualCamera::OnEnable() {
  CameraRig& rig = world().GetModule<CameraRig>();
  _activation = rig.NextActivation();
  rig.AddVirtualCamera(this);
  // Gives state() a valid pose before the first UpdateState.
  _state.position = transform().position();
  _state.rotation = transform().rotation();
  _state.fieldOfView = fieldOfView;
}

void VirtualCamera::OnDisable() {
  if (CameraRig* rig = world().FindModule<CameraRig>()) rig->RemoveVirtualCamera(this);
}

}  // namespace fs
