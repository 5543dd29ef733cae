/*
 * Erases enemies from a list as their death callbacks arrive, and switches one object on when the
 * last entry goes.
 */
#include "world/CleanSpawn.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(CleanSpawn) {
  type.Base<OVBehaviour>().Field("goToSpawn", &CleanSpawn::goToSpawn).Field("enemyList", &CleanSpawn::enemyList);
}

void CleanSpawn::Start() {
  for (const Ref<Enemy>& r : enemyList) {
    Enemy* e = r.Get();
    if (!e) continue;
    Ref<Enemy> guard = r;
    e->enemyDeath.AddListener(&gameObject(), [this, guard] { EnemyDied(guard.Get()); });
  }
}

void CleanSpawn::EnemyDied(Enemy* enemy) {
  if (!enemy || spawned) return;
  auto it = std::find_if(enemyList.begin(), enemyList.end(), [enemy](const Ref<Enemy>& r) { return r.Get() == enemy; });
  if (it == enemyList.end()) return;
  // With A, B and C listed, the deaths of C and A each return below; B's empties the list and
  // shows the object.
  enemyList.erase(it);
  if (!enemyList.empty()) return;
  spawned = true;
  if (GameObject* o = goToSpawn.Get()) o->SetActive(true);
}

}  // namespace fs
