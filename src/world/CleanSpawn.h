#pragma once
// CleanSpawn: shows `goToSpawn` once every enemy of `enemyList` has died, in any order (a chest that
// appears when its guards are beaten). Only deaths that raise the enemy's death callbacks count (a
// training dummy never does).
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Enemy;

class CleanSpawn : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<GameObject> goToSpawn;  // inactive at start
  std::vector<Ref<Enemy>> enemyList;

  // ---- state
  bool spawned = false;

  void Start() override;  // listens to every listed enemy's death
  void EnemyDied(Enemy* enemy);
};

}  // namespace fs
