#pragma once
// SpellRequirementRow: one line of a spell upgrade's cost on the spell maker's screen: the material's
// (or coins', gems') icon and "held / needed", in red while the player holds too few. `canBuy` says
// whether the player holds enough for this line alone.
#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Image;
class Text;

class SpellRequirementRow : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<Image> icon;
  Ref<Text> count;
  Ref<Text> itemName;

  // ---- state
  RequieredMaterials line;
  int held = 0;
  bool canBuy = false;

  void SetUpRequirementSlot(const RequieredMaterials& requieredMaterials);

  // What the player holds of an item: coins and gems from the wallet, materials from the store.
  static int Held(CollectableItems item);
};

}  // namespace fs
