#pragma once
// HealthBar: a health bar widget: a fill that shows the value at once, an optional trailing fill that
// follows it, tick marks every `hpPerMeasure` points, a small punch when it changes and a fade-out.
// A maximum of 0 or below shows an empty bar and no marks; every fill stays in [0, 1].
#include "core/OVBehaviour.h"
#include "platform/tween/Tween.h"

namespace fs {

class CanvasGroup;
class Image;
class Transform;

class HealthBar : public OVBehaviour {
 public:
  // The most tick marks one bar lays out (beyond that they would only blacken it).
  static constexpr int kMaxMeasures = 100;

  // ---- designer fields
  bool useFollowFill = false;
  bool shakeScale = false;          // punch the bar's scale on every change (world-space enemy bars)
  Ref<Image> directFill;            // shows the value at once
  Ref<Image> followFill;            // optional: trails behind the direct fill
  Ref<CanvasGroup> canvasGroup;     // fades the bar
  float hpPerMeasure = 10;          // health points between two tick marks
  Ref<GameObject> measureTemplate;  // one tick mark, copied for every mark
  Ref<Transform> measuresParent;    // holds the marks

  // ---- life cycle
  void Awake() override;  // follow fill off unless used, then both fills full

  // ---- bar
  void Reset();                                       // both fills to 1
  void Setup(float maxHp);                            // lays the tick marks out for a bar of `maxHp` points
  void UpdateBar(float baseHealth, float newHealth);  // the fills go to newHealth / baseHealth
  void ShakeScale();
  void FadeBar();  // the canvas group fades out over 0.5 s

  // ---- reading
  // The fill for `current` of `max`: 0 when max <= 0 (or either is not a number), else clamped to [0, 1].
  static float Fraction(float max, float current);
  int measureCount() const;  // marks laid out by the last Setup

 private:
  // The bar's own running tweens, stopped by handle when the next change comes (only the bar tweens
  // its fills and its scale).
  Tween _directTween, _followTween, _shakeTween;
};

}  // namespace fs
