/*
 * Derives a widget's rectangle and its map to the screen from the live hierarchy. FrameOf recurses
 * up to a root canvas, or to the topmost object, and then builds each frame from its parent's
 * through Place on the way back. The queries on size, position and hit testing start from that
 * frame, and the conversions from screen points invert its map. Nothing is cached, so changes to
 * anchors, layout or transforms show at the next call.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/WidgetParts.h"

namespace fs {

FS_COMPONENT(RectTransform) {
  type.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {

// The frame of any transform under a canvas: objects without a rectangle pass their parent's on.
UiFrame FrameOf(const Transform& t) {
  WidgetParts parts = WidgetParts::Of(t.gameObject());
  // The root canvas ends the recursion; a canvas that is not a root is placed like any other
  // widget.
  if (parts.canvas && parts.canvas->isRootCanvas()) return parts.canvas->RootFrame();
  Transform* parent = t.parent();
  UiFrame pf;
  if (parent) {
    pf = FrameOf(*parent);
  } else {
    // A widget outside every canvas behaves as if on a screen canvas of one unit per pixel.
    World* w = World::CurrentOrNull();
    pf.rect = {0, 0, w ? float(w->screenWidth()) : 0.f, w ? float(w->screenHeight()) : 0.f};
  }
  if (!parts.rect) return pf;
  if (parent) {
    WidgetParts pp = WidgetParts::Of(parent->gameObject());
    if (pp.layout) {
      Rect slot;
      // The slot is expressed in the parent's own frame, the same one pf maps to the screen. A
      // child without a slot is anchored instead.
      if (pp.layout->SlotOf(*parts.rect, pf.rect, slot)) return parts.rect->Place(pf, &slot);
    }
  }
  return parts.rect->Place(pf, nullptr);
}

}  // namespace

UiFrame RectTransform::Place(const UiFrame& parent, const Rect* slot) const {
  return Place(parent, slot, WidgetParts::Of(gameObject()).layout);
}

UiFrame RectTransform::Place(const UiFrame& parent, const Rect* slot, const LayoutGroup* g) const {
  Vector2 size, pivotPos;
  Vector2 offset = anchoredPosition();
  if (slot) {
    size = slot->size();
    // A slot replaces anchors and sizeDelta: one starting at x 10 and 100 wide puts a centred
    // pivot at 60, plus the anchored offset.
    pivotPos = slot->min() + size * pivot + offset;
  } else {
    const Rect& p = parent.rect;
    Vector2 lo = p.min() + p.size() * anchorMin;
    Vector2 hi = p.min() + p.size() * anchorMax;
    // Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380. Where both anchors
    // coincide the region is empty and sizeDelta is the whole size.
    size = (hi - lo) + sizeDelta;
    pivotPos = lo + (hi - lo) * pivot + offset;
  }
  // A layout group that fits its content decides its own length along its axis.
  if (g && g->fitContent) {
    // The pivot position is already fixed here, so the new length grows around the pivot: with
    // pivot y at 1 the top edge stays and the list extends downwards.
    Vector2 content = g->ContentSize(size);
    if (g->direction == LayoutDirection::Vertical)
      size.y = content.y;
    else
      size.x = content.x;
  }
  const Transform& t = transform();
  Vector3 s = t.localScale();
  const Quaternion& q = t.localRotation();
  // Most widgets never turn: skip the trigonometry for them.
  float angle = 0.f;
  // A turn purely about Z is read straight from the quaternion: z and w both 0.7071 give 90
  // degrees. Other rotations go through Euler angles and keep only Z.
  if (q.z != 0.f || q.x != 0.f || q.y != 0.f)
    angle = (q.x == 0.f && q.y == 0.f) ? 2.f * std::atan2(q.z, q.w) * Math::Rad2Deg : Math::EulerAngles(q).z;
  // Points are scaled first, then rotated, then moved. The rectangle has its pivot at the origin,
  // so both scale and rotation act around the pivot.
  Affine2 local = Affine2::Translation(pivotPos);
  if (angle != 0.f) local = local * Affine2::Rotation(angle);
  local = local * Affine2::Scale({s.x, s.y});
  UiFrame f;
  f.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  f.toScreen = parent.toScreen * local;
  return f;
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  Transform& t = transform();
  // Widgets have no use for z in their frame, but it is carried over so that setting a position
  // does not reset it.
  t.SetLocalPosition({p.x, p.y, t.localPosition().z});
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::SetSizeWithCurrentAnchors(const Vector2& size) {
  Transform* parent = transform().parent();
  Vector2 parentSize = parent ? FrameOf(*parent).rect.size() : Vector2(0.f);
  // Undoes the anchor sum in Place: 380 wanted in a parent 400 wide with anchors 0 and 1 stores
  // -20.
  sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

UiFrame RectTransform::frame() const { return FrameOf(transform()); }
Rect RectTransform::rect() const { return frame().rect; }
Vector2 RectTransform::size() const { return frame().rect.size(); }

Rect RectTransform::screenRect() const {
  UiFrame f = frame();
  return f.toScreen.MapBounds(f.rect);
}

Vector2 RectTransform::position() const { return frame().toScreen.Apply({0.f, 0.f}); }

void RectTransform::SetPosition(const Vector2& screenPoint) {
  // The pivot moves with the anchored position through the parent's frame only.
  Transform* parent = transform().parent();
  UiFrame pf = parent ? FrameOf(*parent) : UiFrame{};
  // A parent scaled to zero on an axis has no inverse, so the widget stays where it is.
  if (pf.toScreen.Determinant() == 0.f) return;
  // A difference between points must ignore the translation, hence ApplyVector: 20 pixels under a
  // parent scaled by 2 become 10 units.
  Vector2 delta = pf.toScreen.Inverse().ApplyVector(screenPoint - position());
  SetAnchoredPosition(anchoredPosition() + delta);
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& local) const {
  UiFrame f = frame();
  // The output is left untouched here, so callers must check the result before using it.
  if (f.toScreen.Determinant() == 0.f) return false;
  local = f.toScreen.Inverse().Apply(screenPoint);
  return true;
}

Vector2 RectTransform::LocalPointToScreenPoint(const Vector2& local) const { return frame().toScreen.Apply(local); }

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  UiFrame f = frame();
  if (f.toScreen.Determinant() == 0.f) return false;
  // The point is taken into the widget's own frame, so a rotated widget is tested against its real
  // shape and not its screen bounds.
  return f.rect.Contains(f.toScreen.Inverse().Apply(screenPoint));
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the top and overwrites earlier finds, so the outermost canvas wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = WidgetParts::Of(t->gameObject()).canvas) found = c;
  return found;
}

}  // namespace fs
