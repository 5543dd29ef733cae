/*
 * Plays the chest's exit and then hands over to the reward panel. Launch triggers the opening
 * animation, a delayed callback shrinks the model, and the end of the shrink activates the panel,
 * 3 s after the call.
 */
#include "progression/VelkChest.h"

#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(VelkChest) { type.Base<OVBehaviour>().Field("animator", &VelkChest::animator); }

void VelkChest::Launch(GameObject* menu) {
  if (Animator* a = animator.Get()) a->SetTrigger("Open");
  Ref<GameObject> shown(menu);
  InvokeCallback(kShrinkAfter, [this, shown] {
    Tweens::Scale(transform(), 0.f, kShrinkSeconds).OnComplete([this, shown, self = handle()] {
      // The panel is shown before the chest is checked, so the reward still appears if the chest
      // was destroyed during the shrink.
      if (GameObject* m = shown.Get()) m->SetActive(true);
      if (Object::Resolve(self)) gameObject().SetActive(false);
    });
  });
}

}  // namespace fs
