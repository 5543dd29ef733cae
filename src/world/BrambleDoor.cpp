/*
 * Each guard's death callback takes that guard off a list, and the callback that empties the list
 * starts the sink tweens. The registered OpenDoor operation can start them too, and `opened` makes
 * sure that only the first route moves the pieces.
 */
#include "world/BrambleDoor.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(BrambleDoor) {
  type.Base<OVBehaviour>()
      .Field("brambleList", &BrambleDoor::brambleList)
      .Field("enemyList", &BrambleDoor::enemyList)
      .Operation("OpenDoor", &BrambleDoor::OpenDoor);
}

void BrambleDoor::Start() {
  for (const Ref<Enemy>& r : enemyList) {
    Enemy* e = r.Get();
    if (!e) continue;
    // Copied because `r` refers to a list element, which RemoveEnemyFromList may later erase.
    Ref<Enemy> guard = r;
    e->enemyDeathEvent.AddListener(&gameObject(), [this, guard] { RemoveEnemyFromList(guard.Get()); });
  }
}

void BrambleDoor::RemoveEnemyFromList(Enemy* enemy) {
  if (!enemy || opened) return;
  auto it = std::find_if(enemyList.begin(), enemyList.end(), [enemy](const Ref<Enemy>& r) { return r.Get() == enemy; });
  if (it == enemyList.end()) return;
  // One entry goes per call. A guard listed twice also has two listeners, so both its entries are
  // cleared.
  enemyList.erase(it);
  if (enemyList.empty()) OpenDoor();
}

void BrambleDoor::OpenDoor() {
  if (opened) return;
  opened = true;
  for (const Ref<Transform>& r : brambleList) {
    Transform* piece = r.Get();
    if (!piece) continue;
    // The world position minus the up axis, as a local position (so the parent must be the identity).
    Tweens::LocalMove(piece, piece->position() - piece->up() * kSink, kSeconds);
  }
}

}  // namespace fs
