#pragma once
// ChestRewards: the golden chest's reward panel. Each time it is enabled it draws its rewards afresh:
// 10 to 199 coins, 1 to 4 gems and 1 to 3 materials (one each, Copper to Meat; never Herb). Line 0 of
// its slot parent is the coins line, line 1 the gems line, material lines follow (a missing line is
// skipped). Claim pays everything in one store transaction and closes the stage.
#include "core/OVBehaviour.h"
#include "platform/scene/Ref.h"
#include "progression/CollectableItems.h"

namespace fs {

class Button;
class Transform;

class ChestRewards : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<Button> bClaim;
  Ref<GameObject> slot;  // template of a material line
  Ref<Transform> slotsParent;
  Ref<GameObject> chestScene;  // the stage

  // ---- state (drawn at every enable; nothing is stored before the claim)
  RequirementList materialRewards;
  int coinsReward = 0, gemsReward = 0;

  // ---- life cycle
  void Start() override;     // wires the claim button
  void OnEnable() override;  // SetUpSlots

  void SetUpSlots();
  void ClaimRewards();
};

}  // namespace fs
