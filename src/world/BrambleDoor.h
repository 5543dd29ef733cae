#pragma once
// BrambleDoor: bramble pieces that sink into the ground once every guard in `enemyList` has died, in
// any order. Each piece moves, in 5 s, to the local position (its world position - 150 x its up
// axis): the pieces sink 150 units along their up axis when their parent sits at the world origin
// without rotation or scale, so content keeps them under such a parent. Guards that never die
// leave it shut.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Enemy;
class Transform;

class BrambleDoor : public OVBehaviour {
 public:
  static constexpr float kSink = 150.f, kSeconds = 5.f;

  // ---- designer fields
  std::vector<Ref<Transform>> brambleList;
  std::vector<Ref<Enemy>> enemyList;

  // ---- state
  bool opened = false;

  // ---- life cycle
  void Start() override;  // listens to every guard's death

  // ---- operations
  void RemoveEnemyFromList(Enemy* enemy);
  void OpenDoor();
};

}  // namespace fs
