#pragma once
// Slider: a value between min and max, shown by a fill rectangle (its anchors follow the value) and
// an optional handle; dragged by a pointer when interactable.
#include "platform/runtime/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class Slider : public PointerHandler {
 public:
  // ---- designer fields
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  float value = 0.f;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  Event<float> onValueChanged;

  // ---- value (tweenable)
  // Clamped to [min, max] (rounded for whole numbers); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  // ---- life cycle and pointer
  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screen);
};

}  // namespace fs
