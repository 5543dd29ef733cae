#pragma once
// PointerHandler: the base of components that take pointers (buttons, sliders, the joystick, the
// swipe area, scroll views, and game components such as press/release relays). A pointer goes to the
// nearest object at or above the top-most widget it touches that has a handler; every enabled
// handler of that object receives the events, and that object keeps the pointer until it is
// released (each finger stays with what it pressed).
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

struct PointerEvent {
  int pointerId = 0;
  Vector2 position{0.f};       // screen pixels, origin lower-left
  Vector2 pressPosition{0.f};  // where the press started
  Vector2 delta{0.f};          // movement since this pointer's previous event
  bool cancelled = false;      // on release: the press was taken away, no click follows
};

class PointerHandler : public Component {
 public:
  // ---- pointer events (override the ones you use)
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // A release over the same object that was pressed (after OnPointerUp).
  virtual void OnPointerClick(const PointerEvent&) {}

  // ---- routing
  // The pointers it receives also feed the gesture recognisers (a background swipe area does).
  virtual bool SharesWithGestures() const { return false; }
  // Hands its press over to a scroll view above it once the pointer starts dragging.
  virtual bool YieldsToScroll() const { return false; }

  // Active, and every canvas group on it or above it lets controls be used.
  bool InteractableInHierarchy() const;
};

}  // namespace fs
