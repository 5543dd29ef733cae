/*
 * Runs the base interaction, then shrinks the height of each direct child of `icebergs` by tween
 * and destroys it when its tween completes.
 */
#include "world/IcebergMeltingActivable.h"

#include <vector>

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(IcebergMeltingActivable) {
  type.Base<InteractableItem>().Field("icebergs", &IcebergMeltingActivable::icebergs);
}

void IcebergMeltingActivable::Interaction() {
  InteractableItem::Interaction();
  Transform* parent = icebergs.Get();
  if (!parent) return;
  const std::vector<Transform*> list = parent->children();
  for (Transform* berg : list) {
    // The callback runs 5 s later, so it holds a Ref and checks it: the berg may be gone by then.
    Ref<GameObject> obj(&berg->gameObject());
    Tweens::ScaleY(berg, kFlat, kSeconds).OnComplete([obj] {
      if (GameObject* o = obj.Get()) o->world().Destroy(o);
    });
  }
}

}  // namespace fs
