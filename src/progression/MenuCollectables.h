#pragma once
// MenuCollectables: the inventory's materials tab: one slot per material held (a material with count
// 0 is absent), its name and description on selection and its turning preview.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class CollectableItemSlot;
class ItemPreviewArea;
class Text;

class MenuCollectables : public OVBehaviour {
 public:
  // ---- designer fields
  std::vector<Ref<CollectableItemSlot>> collectableItemSlots;  // every slot below, active or not, when empty
  Ref<Text> tItemName, tDescription;
  Ref<ItemPreviewArea> itemPreviewArea;  // shared with the item menu

  void OnEnable() override;
  void Select(CollectableItemSlot* slot);
};

}  // namespace fs
