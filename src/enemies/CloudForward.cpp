/*
 * Moves a cloud by tweens: Start chains the rise into the drift, and GoBack replaces them with a
 * flight that ends in destruction.
 */
#include "enemies/CloudForward.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(CloudForward) { type.Base<OVBehaviour>(); }

void CloudForward::Start() {
  Transform& t = transform();
  const Vector3 start = t.position();
  // From a height of 40 it is put at 15, then climbs back to 40.
  t.SetPosition(start - Vec3::up * kRise);
  Ref<Transform> node(&t);
  Tweens::MoveY(t, start.y, kRiseSeconds).OnComplete([node] {
    if (Transform* n = node.Get()) Tweens::Move(*n, n->position() + n->forward() * kDrift, kDriftSeconds);
  });
}

void CloudForward::GoBack(Transform& source) {
  Transform& t = transform();
  // A rise or drift still running would otherwise compete with the flight back.
  Tweens::Kill(&t);
  Ref<GameObject> self(&gameObject());
  Tweens::Move(t, source.position(), kBackSeconds).OnComplete([self] {
    if (GameObject* g = self.Get()) World::Current().Destroy(g);
  });
}

}  // namespace fs
