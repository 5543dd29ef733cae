#pragma once
// DroppableTerrainController: the arena whose floor collapses as its boss weakens. The frame the
// boss's health is at or below `dropfloat`, every piece of `terrainZones` drops (once). When the
// boss's health first reaches 0 (or the boss dies), element "Water" is unlocked, once, and the dojo
// shows. On a visit outside `missionAppear` the dojo shows from the start. The developers' key 9 of
// the number pad unlocks "Wind" ("Setting Wind"), in every build (kept from the original design).
// An unset boss is skipped.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class DroppableTerrainZone;
class Enemy;
class MissionSO;

class DroppableTerrainController : public OVBehaviour {
 public:
  // ---- designer fields
  std::vector<Ref<DroppableTerrainZone>> terrainZones;
  Ref<Enemy> enemy;  // the arena's boss
  float dropfloat = 100.f;
  Ref<GameObject> dojo;
  Ref<MissionSO> missionAppear;

  // ---- state
  bool isDropped = false;
  bool bossDead = false;

  // ---- life cycle
  void Start() override;
  void Update() override;

 private:
  void BossDown();
};

}  // namespace fs
