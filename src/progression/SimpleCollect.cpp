/*
 * Moves a pickup for show and removes it from view on the player's touch. Start sets up the
 * endless bobbing once, Update turns the object frame by frame, and the trigger handler ends both
 * by deactivating the object.
 */
#include "progression/SimpleCollect.h"

#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(SimpleCollect) {
  type.Base<OVBehaviour>()
      .Field("canRotate", &SimpleCollect::canRotate)
      .Field("rotationSpeed", &SimpleCollect::rotationSpeed)
      .Field("canFloat", &SimpleCollect::canFloat)
      .Field("floatAltitude", &SimpleCollect::floatAltitude)
      .Field("floatDuartion", &SimpleCollect::floatDuartion);
}

void SimpleCollect::Start() {
  // canFloat is read just once, here, so changing it later has no effect, unlike canRotate.
  // Starting at y = 2 with an altitude of 1, the object travels between 2 and 3, taking
  // floatDuartion each way.
  if (canFloat)
    Tweens::MoveY(transform(), transform().position().y + floatAltitude, floatDuartion)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void SimpleCollect::Update() {
  if (canRotate) transform().Rotate(Vec3::up, rotationSpeed * Time::deltaTime(), Space::World);
}

void SimpleCollect::OnTriggerEnter(Collider& other) {
  // Other colliders, such as enemies or props, pass through without using up the pickup.
  if (!other.CompareTag("Player")) return;
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->PlayOneAudioSource("Environment", "SignComplete", 1.f, 1.f);
  gameObject().SetActive(false);
}

}  // namespace fs
