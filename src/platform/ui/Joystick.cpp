/*
 * Turns a held pointer or an external offset into one direction and moves the handle to match.
 * Both sources go through Process, which filters the raw offset, and then Apply, which stores the
 * result and places the knob. The pointer id decides which source counts: while it is set,
 * external input is remembered but not applied.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEnums.h"

namespace fs {

FS_COMPONENT(Joystick) {
  type.Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Field("axisOptions", &Joystick::axisOptions)
      .Field("snapX", &Joystick::snapX)
      .Field("snapY", &Joystick::snapY)
      .Field("handle", &Joystick::handle)
      .Field("action", &Joystick::action);
}

namespace {

// -1, 0 or 1 for one axis: 0 when the direction lies within 22.5 degrees of the other axis.
float Snap(float value, const Vector2& dir, bool horizontal) {
  if (value == 0.f) return 0.f;
  float len = Math::Magnitude(dir);
  if (len == 0.f) return 0.f;
  float along = std::fabs(horizontal ? dir.x : dir.y) / len;  // cosine to this axis
  // The sine of 22.5 degrees is about 0.383. For (0.3, 0.9) the x share is 0.316 and snaps to 0,
  // while the y share is 0.949 and snaps to 1.
  return along <= std::sin(22.5f * Math::Deg2Rad) ? 0.f : (value > 0 ? 1.f : -1.f);
}

}  // namespace

Vector2 Joystick::Process(const Vector2& raw) const {
  Vector2 v = raw;
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vector2(0.f);
  if (axisOptions == AxisOptions::Horizontal) v.y = 0.f;
  if (axisOptions == AxisOptions::Vertical) v.x = 0.f;
  float len = Math::Magnitude(v);
  // A length exactly on the dead zone still reads zero. Beyond it the value is not rescaled: with
  // a dead zone of 0.2, a length of 0.3 stays 0.3.
  if (len <= deadZone || len == 0.f) return Vector2(0.f);
  if (len > 1.f) v /= len;
  Vector2 out = v;
  // Both axes are judged from v, not from the partly snapped result. With both on, (0.6, 0.6)
  // becomes (1, 1), which is longer than 1; Apply shortens it for the knob only.
  if (snapX) out.x = Snap(v.x, v, true);
  if (snapY) out.y = Snap(v.y, v, false);
  return out;
}

void Joystick::Apply(const Vector2& dir) {
  _direction = dir;
  if (RectTransform* h = handle.Get()) {
    // The knob travels as far as it stays inside the base, also for a snapped diagonal.
    RectTransform* base = gameObject().GetComponent<RectTransform>();
    Vector2 half = base ? base->rect().size() * 0.5f : Vector2(0.f);
    // A base 200 wide and a handle 80 wide leave 100 - 40 = 60 units of travel; a handle larger
    // than its base stays put.
    Vector2 travel = glm::max(half - h->rect().size() * 0.5f, Vector2(0.f));
    Vector2 knob = dir;
    float len = Math::Magnitude(knob);
    if (len > 1.f) knob /= len;
    h->SetAnchoredPosition(knob * travel * Math::Clamp01(handleRange));
  }
}

void Joystick::SetExternalInput(const Vector2& raw) {
  // Stored even while a pointer holds the stick, so that OnPointerUp can fall back to a key that
  // is still down.
  _external = raw;
  if (!pressed()) Apply(Process(raw));
}

void Joystick::FromPointer(const Vector2& screen) {
  RectTransform* base = gameObject().GetComponent<RectTransform>();
  Vector2 local;
  if (!base || !base->ScreenPointToLocalPoint(screen, local)) return;
  Vector2 half = base->rect().size() * 0.5f;
  // A flat base would divide by zero, so the previous direction is kept.
  if (half.x <= 0.f || half.y <= 0.f) return;
  Apply(Process(local / half));
}

void Joystick::OnDisable() {
  _pointer = kNone;
  // The remembered input is cleared too, otherwise a release after re-enabling could bring back a
  // stale direction.
  _external = Vector2(0.f);
  Apply(Vector2(0.f));
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (pressed() || !InteractableInHierarchy()) return;  // a second finger on the base changes nothing
  _pointer = e.pointerId;
  FromPointer(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == _pointer) FromPointer(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != _pointer) return;
  _pointer = kNone;
  Apply(Process(_external));
}

}  // namespace fs
