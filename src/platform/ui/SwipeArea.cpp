/*
 * Turns the drag of one pointer into press, drag and release events and a per-frame sum of
 * movement. Stick input goes through the same handlers under a reserved pointer id, so listeners
 * see one kind of stream. The id in _pointer decides who holds the area, and events from other ids
 * are dropped.
 */
#include "platform/ui/SwipeArea.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"

namespace fs {

FS_COMPONENT(SwipeArea) {
  type.Field("shareWithGestures", &SwipeArea::shareWithGestures).Field("action", &SwipeArea::action);
}

// The frame stamp makes an old sum read as zero, so nothing has to reset it each frame.
Vector2 SwipeArea::frameDelta() const { return _deltaFrame == Time::frameCount() ? _frameDelta : Vector2(0.f); }

void SwipeArea::AddDelta(const Vector2& d) {
  int64_t frame = Time::frameCount();
  if (_deltaFrame != frame) {
    _deltaFrame = frame;
    _frameDelta = Vector2(0.f);
  }
  _frameDelta += d;
}

void SwipeArea::OnPointerDown(const PointerEvent& e) {
  // The first press holds the area until its release, so a finger landing during a stick drag is
  // ignored too.
  if (pressed() || !InteractableInHierarchy()) return;
  _pointer = e.pointerId;
  _press = _last = e.position;
  onPress.Invoke(e);
}

void SwipeArea::OnDrag(const PointerEvent& e) {
  if (e.pointerId != _pointer) return;
  _last = e.position;
  AddDelta(e.delta);
  onDrag.Invoke(e);
}

void SwipeArea::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != _pointer) return;
  // Cleared before the event, so a listener sees pressed() as false.
  _pointer = kNone;
  _last = e.position;
  onRelease.Invoke(e);
}

void SwipeArea::ExternalDrag(const Vector2& deltaPixels) {
  if (!InteractableInHierarchy()) return;
  if (!pressed()) {
    PointerEvent down;
    down.pointerId = kExternalPointer;
    // A stick has no position of its own, so its press starts where the last drag ended.
    down.position = down.pressPosition = _last;
    OnPointerDown(down);
  }
  if (_pointer != kExternalPointer) return;  // a finger holds it: the finger wins
  PointerEvent e;
  e.pointerId = kExternalPointer;
  e.pressPosition = _press;
  e.delta = deltaPixels;
  e.position = _last + deltaPixels;
  OnDrag(e);
}

void SwipeArea::EndExternal() {
  if (_pointer != kExternalPointer) return;
  PointerEvent e;
  e.pointerId = kExternalPointer;
  e.position = _last;
  e.pressPosition = _press;
  OnPointerUp(e);
}

void SwipeArea::OnDisable() {
  if (!pressed()) return;
  PointerEvent e;
  e.pointerId = _pointer;
  e.position = _last;
  e.pressPosition = _press;
  // Listeners still get their release when the area is disabled mid-drag, marked as cancelled.
  e.cancelled = true;
  OnPointerUp(e);
}

}  // namespace fs
