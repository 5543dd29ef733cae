/*
 * Answers a clip's footstep event by casting a ray down, turning the tag of the collider it hits
 * into a ground name, and playing a random clip variant for that ground at a varied pitch.
 */
#include "presentation/AnimationSound.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Transform.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(AnimationSound) { type.Base<OVBehaviour>(); }

void AnimationSound::Awake() {
  OVBehaviour::Awake();
  AnimationEvents::On(*this, "Footstep", [this](const AnimationEvent& e) { Footstep(e); });
}

void AnimationSound::Footstep(const AnimationEvent& evt) {
  if (evt.weight < 0.5f) return;
  RaycastHit hit;
  // The ray starts 1 above the body and is 3 long, so it finds ground down to 2 below the body's
  // position.
  if (!Physics::Raycast(transform().position() + Vec3::up * kRayStart, Vec3::down, hit, kRayLength)) return;
  // The name is built in a kept buffer: a walking player steps a few times a second.
  _clip.assign("Footstep_").append(GroundTypeName(hit.collider));
  // Adding to '0' yields one digit, which holds only while the range stays below 10.
  _clip.push_back(static_cast<char>('0' + Random::Range(1, 5)));
  const float pitch = Random::Range(0.8f, 1.2f);
  OVManager* ov = ovManager();
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr)
    sound->MultiSourceManager("Footstep", _clip, 1.f, pitch);
}

std::string AnimationSound::GroundTypeName(const Collider* col) {
  if (col)
    for (const char* ground : {"Concrete", "Wood", "Stone", "Grass", "Sand", "Snow"})
      if (col->CompareTag(ground)) return ground;
  return "Concrete";
}

}  // namespace fs
