#pragma once
// Joystick: a fixed on-screen stick. A press inside its base takes the pointer; the direction is the
// pointer's offset from the base's pivot over the base's half size, in [-1, 1]^2 (length at most 1).
// Inside the dead zone (a length) it reads zero; axis options keep one axis; snapping turns an axis
// into -1, 0 or 1 (0 when the direction lies within 22.5 degrees of the other axis). The handle sits
// at direction x half size x handle range. Keys and pads feed it through SetExternalInput while no
// pointer holds it.
#include <string>

#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class Joystick : public PointerHandler {
 public:
  // ---- designer fields
  float handleRange = 1.f;
  float deadZone = 0.f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  Ref<RectTransform> handle;
  std::string action;  // input action whose keys and stick move it ("Move")

  // ---- reading (every frame)
  const Vector2& direction() const { return _direction; }
  float Horizontal() const { return _direction.x; }
  float Vertical() const { return _direction.y; }
  bool pressed() const { return _pointer != kNone; }

  // ---- feeding without a pointer (keys, pad, tests); ignored while a pointer holds it
  void SetExternalInput(const Vector2& raw);
  // The direction a raw offset (in half sizes) gives after dead zone, axis options and snapping.
  Vector2 Process(const Vector2& raw) const;

  // ---- life cycle and pointer
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  static constexpr int kNone = -1000000;
  void FromPointer(const Vector2& screen);
  void Apply(const Vector2& dir);

  Vector2 _direction{0.f};
  Vector2 _external{0.f};
  int _pointer = kNone;
};

}  // namespace fs
