#pragma once
// LayoutGroup: lays out the active children of its object as a vertical list (top down) or a
// horizontal one (left to right), in sibling order, which is creation order for instantiated rows.
// Each child keeps its own size (sizeDelta) along the list; across it, it keeps its size too, or
// fills the inner width/height when controlChildSize is on. A child's anchored position is added to
// its slot (a row can still be nudged or punched). With fitContent the group's own length along the
// list becomes the content's length (the content of a scroll view).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup final : public Component {
 public:
  // ---- designer fields
  LayoutDirection direction = LayoutDirection::Vertical;
  float spacing = 0.f;
  RectOffset padding;
  LayoutAlignment childAlignment = LayoutAlignment::Start;  // across the list: left/top first
  bool controlChildSize = false;
  bool fitContent = false;

  // ---- layout
  struct Slot {
    RectTransform* child;
    Rect rect;  // in the group's own frame
  };
  // Slots of the active children with a rectangle, in order, inside `area` (the group's rectangle).
  std::vector<Slot> Slots(const Rect& area) const;
  bool SlotOf(const RectTransform& child, const Rect& area, Rect& out) const;
  // Width and height the children need with padding and spacing (`area` gives the size across).
  Vector2 ContentSize(const Vector2& area) const;
};

}  // namespace fs
