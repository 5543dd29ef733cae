#pragma once
// DoubleReward: the reward-portal screen's panel of the doubled loot, shown after a successful video:
// the coin line, the gem line (each hidden when 0) and one line per material found on the map, with
// the number of units found, in the order first found. It fills itself each time it is shown, from
// the current map's tallies; the screen's continue button pays.
#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Transform;

class DoubleReward : public OVBehaviour {
 public:
  Ref<GameObject> slot;        // template reward line (a ChestRewardSlot)
  Ref<Transform> slotsParent;  // its first two lines are coins and gems
  RequirementList materialRewards;

  void OnEnable() override;  // SetUpSlots with the map's tallies
  void SetUpSlots(int coinReward, int gemReward);
  void ClaimRewards() {}
};

}  // namespace fs
