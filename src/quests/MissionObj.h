#pragma once
// MissionObj: marks a material pickup or an enemy as a target of a mission. Marked objects exist only
// while their mission is the selected one (or, inverted, while it is not); each counts once for good
// (stored under the mission's name + its id), and the count that reaches the target sends a shuriken
// star onto the screen.
#include "core/OVBehaviour.h"
#include "platform/runtime/Event.h"

namespace fs {

class Map;
class MissionSO;

class MissionObj : public OVBehaviour {
 public:
  // ---- designer fields
  bool invertActivation = false;
  Ref<MissionSO> scriptableMission;
  int _ID = 0;  // unique among the objects of its mission

  // ---- state
  bool _taken = false;

  // ---- life cycle
  void Start() override;  // an object already counted stays counted; otherwise it counts when taken
  void OnDestroyNotQuitting() override;

  // ---- operations
  bool IsItemTaken();    // on a pickup: counted before (then nearly invisible)
  bool IsEnemyKilled();  // on an enemy: counted before
  void Taken();          // stores the count, plays, and the star when the mission is complete
  void SpawnShuri();
  // Every marked object of the map, active or not, is kept when it belongs to `current` (or, inverted,
  // when it does not) and destroyed otherwise.
  static void ActivationMissionObj(Map& map, const MissionSO* current);

 private:
  void Counted();
  std::string Key() const;
  ListenerId _deathListener = 0;
};

}  // namespace fs
