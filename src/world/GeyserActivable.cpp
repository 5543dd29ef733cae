/*
 * Shakes the camera, then switches its children on two at a time through delayed callbacks.
 */
#include "world/GeyserActivable.h"

#include <vector>

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"

namespace fs {

FS_COMPONENT(GeyserActivable) { type.Base<InteractableItem>(); }

void GeyserActivable::Interaction() {
  if (CamTPS* camera = cam<CamTPS>()) camera->CamShake(5.f, 5.f, 0.1f);
  InvokeCallback(kFirstPairSeconds, [this] {
    const std::vector<Transform*> geysers = transform().children();
    for (size_t k = 0; k < geysers.size(); ++k) {
      Ref<GameObject> geyser(&geysers[k]->gameObject());
      // Integer halving numbers the pairs: children 4 and 5 get pair 2 and appear 3 s after the
      // interaction.
      const size_t pair = k / 2;
      if (pair == 0) {
        geyser->SetActive(true);
        continue;
      }
      // The Ref lets the callback skip a geyser destroyed during the wait.
      InvokeCallback(kPairPeriod * static_cast<float>(pair), [geyser] {
        if (GameObject* g = geyser.Get()) g->SetActive(true);
      });
    }
  });
}

}  // namespace fs
