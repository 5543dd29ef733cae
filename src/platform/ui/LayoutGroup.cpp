/*
 * Computes where a list's children go and how long the list is, but moves nothing itself. Slots
 * walks the children with a cursor and gives each a rectangle in the group's frame, and SlotOf
 * picks one child's entry out of that list. RectTransform asks for that entry when it places a
 * child, and for ContentSize when the group fits its content. Results are rebuilt on every call.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/WidgetParts.h"

FS_RECORD(fs::RectOffset) {
  type.Field("left", &fs::RectOffset::left)
      .Field("right", &fs::RectOffset::right)
      .Field("top", &fs::RectOffset::top)
      .Field("bottom", &fs::RectOffset::bottom);
}

namespace fs {

FS_COMPONENT(LayoutGroup) {
  type.Field("direction", &LayoutGroup::direction)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("controlChildSize", &LayoutGroup::controlChildSize)
      .Field("fitContent", &LayoutGroup::fitContent);
}

std::vector<LayoutGroup::Slot> LayoutGroup::Slots(const Rect& area) const {
  std::vector<Slot> out;
  const bool vertical = direction == LayoutDirection::Vertical;
  float innerW = area.width - padding.left - padding.right;
  float innerH = area.height - padding.top - padding.bottom;
  // The cursor is the leading edge of the next child. In an area from y -100 to 100 with top
  // padding 10 it starts at 90; a 30-high child takes 60 to 90, and spacing 5 puts the next top at
  // 55.
  float cursor = vertical ? area.y + area.height - padding.top : area.x + padding.left;
  for (Transform* t : transform().children()) {
    if (!t->gameObject().activeInHierarchy()) continue;
    RectTransform* r = WidgetParts::RectOf(t->gameObject());
    if (!r) continue;
    // Read from sizeDelta and not from the child's rect(), which would ask this group for the slot
    // again and never end.
    Vector2 size = r->sizeDelta;
    Rect s;
    if (vertical) {
      if (controlChildSize) size.x = innerW;
      // Negative when the child is larger than the inner space: 120 in 100, centred, shifts by -10
      // and sticks out 10 on both sides.
      float free = innerW - size.x;
      float along = childAlignment == LayoutAlignment::Start    ? 0.f
                    : childAlignment == LayoutAlignment::Center ? free * 0.5f
                                                                : free;
      s = {area.x + padding.left + along, cursor - size.y, size.x, size.y};
      cursor -= size.y + spacing;
    } else {
      if (controlChildSize) size.y = innerH;
      float free = innerH - size.y;
      float along = childAlignment == LayoutAlignment::Start    ? 0.f
                    : childAlignment == LayoutAlignment::Center ? free * 0.5f
                                                                : free;
      // The vertical axis points up, so Start is measured down from the top edge and the child's
      // own height is taken off to reach its lower edge.
      s = {cursor, area.y + area.height - padding.top - along - size.y, size.x, size.y};
      cursor += size.x + spacing;
    }
    out.push_back({r, s});
  }
  return out;
}

bool LayoutGroup::SlotOf(const RectTransform& child, const Rect& area, Rect& out) const {
  for (const Slot& s : Slots(area))
    if (s.child == &child) {
      out = s.rect;
      return true;
    }
  // Inactive objects and those that are not children have no slot; the output is left untouched
  // and the caller falls back to anchoring.
  return false;
}

Vector2 LayoutGroup::ContentSize(const Vector2& area) const {
  const bool vertical = direction == LayoutDirection::Vertical;
  float length = 0.f;
  int n = 0;
  for (Transform* t : transform().children()) {
    // These skips must match the ones in Slots, or the fitted length would disagree with the rows.
    if (!t->gameObject().activeInHierarchy()) continue;
    RectTransform* r = WidgetParts::RectOf(t->gameObject());
    if (!r) continue;
    length += vertical ? r->sizeDelta.y : r->sizeDelta.x;
    ++n;
  }
  // Spacing lies only between children: three rows of 30 with spacing 5 need 100 before padding,
  // and an empty list needs just its padding.
  if (n > 1) length += spacing * float(n - 1);
  if (vertical) return {area.x, length + padding.top + padding.bottom};
  return {length + padding.left + padding.right, area.y};
}

}  // namespace fs
