/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Values from code and from the pointer pass through Clean before they are stored, and the visuals
 * are updated before listeners hear of a change. Pointer input is turned into a 0 to 1 fraction
 * along the slider's axis first, then mapped onto the range.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/resources/Registry.h"
#include "platform/ui/UiEnums.h"

namespace fs {

FS_COMPONENT(Slider) {
  type.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("interactable", &Slider::interactable)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Operation("SetValue", &Slider::SetValue);
}

float Slider::Clean(float v) const {
  // The limits are sorted so that a range with minValue above maxValue still clamps.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN and infinities fall back to the lower limit, so they never reach the anchors.
  if (!std::isfinite(v)) v = lo;
  v = Math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  float old = value;
  SetValueWithoutNotify(v);
  // Compares the cleaned value, so pushing past an end that is already reached raises no event.
  if (value != old) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clean(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no fraction; returning 0 avoids dividing by zero.
  if (maxValue == minValue) return 0.f;
  return Math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Math::LerpUnclamped(minValue, maxValue, Math::Clamp01(t))); }

// Brings the value set in content into range and places the visuals without raising an event.
void Slider::Awake() { SetValueWithoutNotify(value); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo(0.f), hi(1.f);
    // At t = 0.25 a left-to-right fill spans anchors 0 to 0.25, a right-to-left one 0.75 to 1. The
    // other axis stays stretched from 0 to 1.
    if (reversed)
      lo[axis] = 1.f - t;
    else
      hi[axis] = t;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo(0.f), hi(1.f);
    // Equal anchors on the axis pin the handle to one point of it.
    lo[axis] = hi[axis] = reversed ? 1.f - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(const Vector2& screen) {
  RectTransform* r = gameObject().GetComponent<RectTransform>();
  Vector2 local;
  if (!r || !r->ScreenPointToLocalPoint(screen, local)) return;
  Rect area = r->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float t = vertical ? Math::InverseLerp(area.y, area.y + area.height, local.y)
                     : Math::InverseLerp(area.x, area.x + area.width, local.x);
  // In an area from -100 to 100, a pointer at -50 gives 0.25, or 0.75 when reversed.
  SetNormalizedValue(reversed ? 1.f - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (interactable && InteractableInHierarchy()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  // Uses the absolute position rather than the delta, so the value stays under the pointer and no
  // error builds up.
  if (interactable && InteractableInHierarchy()) SetFromPointer(e.position);
}

}  // namespace fs
