#pragma once
// RequirementSlot: one cost line on screen: the material's (or coin's, gem's) icon and the amount
// needed, green when the player holds it and red otherwise.
#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Image;
class Text;

class RequirementSlot : public OVBehaviour {
 public:
  Ref<Image> icon;
  Ref<Text> tAmount;
  bool canBuy = false;

  void SetUpRequirementSlot(const RequieredMaterials& line);
  void SetUpColor(const RequieredMaterials& line);
};

}  // namespace fs
