#pragma once
// LastBossManager: the trigger of the last fight. It exists only during its mission; when the player
// walks into it, every listed enemy takes the player as its target at once, wherever it stands.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Enemy;
class MissionSO;

class LastBossManager : public OVBehaviour {
 public:
  std::vector<Ref<Enemy>> enemiesM1;  // the fight's enemies (gone ones are skipped)
  Ref<MissionSO> MSO;                 // the mission during which the fight exists

  void Start() override;  // deactivates itself outside its mission
  void OnTriggerEnter(Collider& other) override;
  void LaunchM1();
};

}  // namespace fs
