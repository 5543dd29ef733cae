/*
 * Scrolls a content rectangle inside this widget's own rectangle. Drags and direct position
 * requests both end in MoveContent, which limits the step so the content keeps covering the
 * viewport and then shifts the content's anchored position. Bounds supplies the geometry for this,
 * with both rectangles in the viewport's local frame, where y grows upwards. No scroll offset is
 * stored: the position getters derive it from the current rectangles.
 */
#include "platform/ui/ScrollView.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WidgetParts.h"

namespace fs {

FS_COMPONENT(ScrollView) {
  type.Field("content", &ScrollView::content)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical);
}

// Fails when either rectangle is missing or the viewport's transform cannot be inverted, for
// example at scale 0. Callers must not read the two outputs after a false return.
bool ScrollView::Bounds(Rect& viewport, Rect& contentBounds) const {
  RectTransform* self = WidgetParts::RectOf(gameObject());
  RectTransform* c = content.Get();
  if (!self || !c) return false;
  UiFrame vf = self->frame(), cf = c->frame();
  if (vf.toScreen.Determinant() == 0.f) return false;
  viewport = vf.rect;
  // Goes from content to screen and from there into the viewport's frame, so the content need not
  // be a direct child.
  contentBounds = (vf.toScreen.Inverse() * cf.toScreen).MapBounds(cf.rect);
  return true;
}

void ScrollView::MoveContent(Vector2 localDelta) {
  RectTransform* c = content.Get();
  Rect view, bounds;
  if (!c || !Bounds(view, bounds)) return;
  // A locked axis drops its part of the step here, which is why the position setters unlock their
  // axis for the call.
  if (!horizontal) localDelta.x = 0.f;
  if (!vertical) localDelta.y = 0.f;
  // Keep the content covering the viewport; a short content stays at its start.
  if (localDelta.y != 0.f) {
    float top = bounds.y + bounds.height + localDelta.y, viewTop = view.y + view.height;
    float maxUp = std::max(0.f, bounds.height - view.height);  // how far the top may rise above the viewport's
    // With a viewport from 0 to 100 and content 300 high, the top may lie between 100 and 300. A
    // step of 250 from top 100 asks for 350, is clamped to 300 and becomes 200.
    float clamped = Math::Clamp(top, viewTop, viewTop + maxUp);
    localDelta.y = clamped - (bounds.y + bounds.height);
  }
  if (localDelta.x != 0.f) {
    float left = bounds.x + localDelta.x;
    float maxLeft = std::max(0.f, bounds.width - view.width);
    // The left edge may only lie at or before the viewport's left edge, by at most the excess
    // width.
    float clamped = Math::Clamp(left, view.x - maxLeft, view.x);
    localDelta.x = clamped - bounds.x;
  }
  if (localDelta == Vector2(0.f)) return;
  // The content's anchored position lives in its parent's frame.
  RectTransform* self = WidgetParts::RectOf(gameObject());
  Transform* parent = c->transform().parent();
  RectTransform* parentRect = parent ? WidgetParts::RectOf(parent->gameObject()) : nullptr;
  Vector2 d = localDelta;
  if (parentRect && parentRect != self) {
    UiFrame vf = self->frame(), pf = parentRect->frame();
    if (pf.toScreen.Determinant() == 0.f) return;
    // Only the direction and length matter here, so the step is converted as a vector through the
    // screen into the parent's frame. A direct child of the viewport skips this, as both frames
    // are the same.
    d = pf.toScreen.Inverse().ApplyVector(vf.toScreen.ApplyVector(localDelta));
  }
  c->SetAnchoredPosition(c->anchoredPosition() + d);
}

void ScrollView::ScrollBy(const Vector2& screenDelta) {
  RectTransform* self = WidgetParts::RectOf(gameObject());
  if (!self) return;
  UiFrame vf = self->frame();
  if (vf.toScreen.Determinant() == 0.f) return;
  MoveContent(vf.toScreen.Inverse().ApplyVector(screenDelta));
}

float ScrollView::verticalPosition() const {
  Rect view, bounds;
  if (!Bounds(view, bounds) || bounds.height <= view.height) return 1.f;
  // The height of content hidden above the viewport: 0 at the top gives position 1, the full
  // excess gives 0.
  float above = (bounds.y + bounds.height) - (view.y + view.height);
  return 1.f - Math::Clamp01(above / (bounds.height - view.height));
}

void ScrollView::SetVerticalPosition(float t) {
  Rect view, bounds;
  if (!Bounds(view, bounds)) return;
  float range = std::max(0.f, bounds.height - view.height);
  float wantedTop = view.y + view.height + (1.f - Math::Clamp01(t)) * range;
  // MoveContent would discard the step on a locked axis, so the flag is raised for this call and
  // restored afterwards. Code can thus scroll an axis that drags cannot.
  bool was = vertical;
  vertical = true;
  MoveContent({0.f, wantedTop - (bounds.y + bounds.height)});
  vertical = was;
}

float ScrollView::horizontalPosition() const {
  Rect view, bounds;
  if (!Bounds(view, bounds) || bounds.width <= view.width) return 1.f;
  float left = view.x - bounds.x;
  // With content 300 wide in a viewport of 100, 50 hidden on the left gives 1 - 50/200 = 0.75.
  return 1.f - Math::Clamp01(left / (bounds.width - view.width));
}

void ScrollView::SetHorizontalPosition(float t) {
  Rect view, bounds;
  if (!Bounds(view, bounds)) return;
  float range = std::max(0.f, bounds.width - view.width);
  float wantedLeft = view.x - (1.f - Math::Clamp01(t)) * range;
  bool was = horizontal;
  horizontal = true;
  MoveContent({wantedLeft - bounds.x, 0.f});
  horizontal = was;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (InteractableInHierarchy()) ScrollBy(e.delta);
}

}  // namespace fs
