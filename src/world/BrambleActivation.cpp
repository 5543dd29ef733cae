/*
 * Burns a bramble away when the player interacts with it. The sound and fires start at once, the
 * collider and the wall move along their local Y for kSeconds, and the object is then destroyed.
 */
#include "world/BrambleActivation.h"

#include "core/GameSound.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(BrambleActivation) {
  type.Base<InteractableItem>()
      .Field("meshRenderer", &BrambleActivation::meshRenderer)
      .Field("speed", &BrambleActivation::speed)
      .Field("colliderTransform", &BrambleActivation::colliderTransform)
      .Field("dissolve", &BrambleActivation::dissolve)
      .Field("fires", &BrambleActivation::fires);
}

void BrambleActivation::Interaction() {
  InteractableItem::Interaction();
  burning = true;
  if (GameSound* sound = GameSound::Of(ovManager()))
    sound->PlayOneAudioSource("Environment", "BurningBramble", 1.f, 1.f, false);
  if (Transform* c = colliderTransform.Get()) Tweens::LocalMoveY(c, kColliderDepth, kSeconds).SetEase(Ease::Linear);
  // The tween's callback goes through this reference, so nothing is destroyed twice if the object
  // is gone before the tween ends.
  Ref<GameObject> self(&gameObject());
  if (Transform* d = dissolve.Get()) {
    Tweens::LocalMoveY(d, kWallDepth, kSeconds).SetEase(Ease::Linear).OnComplete([self] {
      if (GameObject* o = self.Get()) o->world().Destroy(o);
    });
  } else {
    // With no wall to move there is no tween to wait for, so a delayed destroy gives the object
    // the same kSeconds of burning.
    world().Destroy(&gameObject(), kSeconds);
  }
  for (const Ref<GameObject>& f : fires)
    if (GameObject* o = f.Get()) o->SetActive(true);
}

}  // namespace fs
