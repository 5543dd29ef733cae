#pragma once
// ItemSlot: the row of one craftable weapon in the item menu (on the same object as its
// CraftableItem): name, description, cost lines, five stars and the "equipped" mark.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class CraftableItem;
class Image;
class MenuItems;
class Text;
class Transform;

class ItemSlot : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<Text> itemName, itemDescription;
  Ref<Transform> requirementHolder;  // the row's own cost lines
  Ref<Image> iHighlight;
  Ref<Button> bSlot;
  Ref<GameObject> starsHolder;
  std::vector<Ref<Image>> stars;
  Ref<GameObject> equippedHolder;
  Ref<GameObject> requirementLine;  // the cost-line template (a RequirementSlot)

  // ---- state
  Ref<CraftableItem> _craftableItem;
  Ref<MenuItems> _menu;

  void Awake() override;

  void SetUpGUIElements(CraftableItem* item);
  void SetUpAllRequirementSlots(CraftableItem* item);  // the row's cost lines rebuilt
  void SetUpStars(int level);                          // level + 1 lit
  void SetEquipped(bool on);
  void HighLight();
  void StopHighlight();
};

}  // namespace fs
