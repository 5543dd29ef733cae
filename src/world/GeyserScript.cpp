/*
 * Tilts a platform at random and keeps it moving. An endless wobble starts at once, while the rise
 * runs a single time and its completion starts an endless bob.
 */
#include "world/GeyserScript.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(GeyserScript) { type.Base<OVBehaviour>().Field("platform", &GeyserScript::platform); }

namespace {
Vector3 Tilt() {
  const int a = Random::Range(GeyserScript::kTiltMin, GeyserScript::kTiltMax);
  const int b = Random::Range(GeyserScript::kTiltMin, GeyserScript::kTiltMax);
  return Vector3(static_cast<float>(a), GeyserScript::kYaw, static_cast<float>(b));
}
}  // namespace

void GeyserScript::Start() {
  Transform* p = platform.Get();
  if (!p) {
    Log::Warning("GeyserScript on '" + gameObject().name() + "': no platform");
    return;
  }
  // Set before the wobble starts, so the swing runs between this tilt and a second draw.
  p->SetLocalRotation(Math::Euler(Tilt()));
  Tweens::LocalRotate(p, Tilt(), kWobbleSeconds).SetLoops(-1, LoopType::Yoyo);
  Ref<Transform> target(p);
  // The bob waits for the rise to finish because both drive the platform's local Y.
  Tweens::LocalMoveY(p, kTop, kRiseSeconds).OnComplete([target] {
    if (Transform* t = target.Get()) Tweens::LocalMoveY(t, kLow, kBobSeconds).SetLoops(-1, LoopType::Yoyo);
  });
}

}  // namespace fs
