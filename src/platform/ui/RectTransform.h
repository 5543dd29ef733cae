#pragma once
// RectTransform: the rectangle of a widget inside its parent's rectangle. Anchors (min, max) pick a
// region of the parent (0..1 on each axis); the size adds sizeDelta to that region; the pivot (0..1
// inside the widget) sits at the anchors' reference point plus the anchored position. The anchored
// position is the object's local position (x, y), so every transform tween moves widgets too; the
// object's local scale and its rotation about Z scale and turn the widget around its pivot.
//
// Screen coordinates are pixels with the origin at the lower-left corner and +y up. A widget's own
// frame has its pivot at (0, 0) in its parent's units; for a world-space canvas, "screen" below means
// the canvas object's local units.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class Canvas;
class LayoutGroup;

// Where a widget lies: its rectangle in its own frame, and the map from that frame to the screen.
struct UiFrame {
  Rect rect;
  Affine2 toScreen;
};

class RectTransform final : public Component {
 public:
  // ---- designer fields
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.f, 100.f};

  // ---- placement
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);  // keeps the local z
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetSizeWithCurrentAnchors(const Vector2& size);  // sets sizeDelta so the rectangle gets this size

  // ---- computed from the current hierarchy (always fresh; cost grows with the depth)
  UiFrame frame() const;
  Rect rect() const;                             // in the own frame: the pivot at (0, 0)
  Vector2 size() const;                          // width and height before scaling
  Rect screenRect() const;                       // bounds on screen after scale and rotation
  Vector2 position() const;                      // the pivot on screen
  void SetPosition(const Vector2& screenPoint);  // moves the anchored position so the pivot lands there
  // Screen point -> point in this widget's frame (relative to its pivot); false for a collapsed widget.
  bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& local) const;
  Vector2 LocalPointToScreenPoint(const Vector2& local) const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
  // The root canvas above this widget (or on it), or null.
  Canvas* canvas() const;

  // Places a widget inside its parent's frame (`slot`: the rectangle a layout group gave it, in the
  // parent's frame, else null for anchoring).
  UiFrame Place(const UiFrame& parent, const Rect* slot) const;
  // The same, when the caller already knows the layout group on this object (or that there is none).
  UiFrame Place(const UiFrame& parent, const Rect* slot, const LayoutGroup* ownLayout) const;
};

}  // namespace fs
