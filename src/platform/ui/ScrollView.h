#pragma once
// ScrollView: a viewport (this widget's rectangle) that shows part of a longer content widget and
// scrolls it by drag. Widgets of the content outside the viewport take no pointers (and a renderer
// clips them to it). The content is kept inside: when it is longer than the viewport its edges never
// come inside the viewport's; when shorter, it stays at the start (top or left).
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace fs {

class ScrollView : public PointerHandler {
 public:
  // ---- designer fields
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  // ---- scrolling
  // Moves the content by a screen-pixel delta (as a drag would), kept inside.
  void ScrollBy(const Vector2& screenDelta);
  // 1 shows the top (or left) end, 0 the bottom (or right) end.
  float verticalPosition() const;
  void SetVerticalPosition(float t);
  float horizontalPosition() const;
  void SetHorizontalPosition(float t);

  // ---- pointer
  void OnDrag(const PointerEvent& e) override;

 private:
  // Content bounds in the viewport's frame.
  bool Bounds(Rect& viewport, Rect& contentBounds) const;
  void MoveContent(Vector2 localDelta);
};

}  // namespace fs
