#pragma once
// CollectableItemSlot: one material of the inventory's materials tab (icon and count); `None` marks
// an empty slot, which is left as authored.
#include <string>

#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Button;
class Image;
class MenuCollectables;
class Text;

class CollectableItemSlot : public OVBehaviour {
 public:
  // ---- designer fields
  CollectableItems collectableItem = CollectableItems::None;
  std::string description;
  Ref<Button> bSlot;
  Ref<Text> tItemCount;
  Ref<Image> icon;
  Ref<Image> iHighlight;

  // ---- state
  Ref<MenuCollectables> _menu;

  void Awake() override;
  void SetUpSlot();  // count 0 switches the slot off; else sprite and count
};

}  // namespace fs
