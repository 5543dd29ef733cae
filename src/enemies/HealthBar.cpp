#include "enemies/HealthBar.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/resources/Registry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetTweens.h"

namespace fs {

FS_COMPONENT(HealthBar) {
  type.Base<OVBehaviour>()
      .Field("useFollowFill", &HealthBar::useFollowFill)
      .Field("shakeScale", &HealthBar::shakeScale)
      .Field("directFill", &HealthBar::directFill)
      .Field("followFill", &HealthBar::followFill)
      .Field("canvasGroup", &HealthBar::canvasGroup)
      .Field("hpPerMeasure", &HealthBar::hpPerMeasure)
      .Field("measureTemplate", &HealthBar::measureTemplate)
      .Field("measuresParent", &HealthBar::measuresParent)
      .Operation("FadeBar", &HealthBar::FadeBar);
}

namespace {

constexpr float kDirectSeconds = 0.1f;
constexpr float kFollowSeconds = 0.15f, kFollowDelay = 0.5f;
constexpr float kShakeBase = 0.01f, kShakePunch = 0.0011f, kShakeSeconds = 0.2f;
constexpr float kFadeSeconds = 0.5f;
// A mark this close to the bar's end would sit on its edge (k * step only misses 1 by rounding).
constexpr float kEndGap = 1e-4f;

}  // namespace

void HealthBar::Awake() {
  OVBehaviour::Awake();
  if (!useFollowFill)
    if (Image* follow = followFill.Get()) follow->SetEnabled(false);
  Reset();
}

void HealthBar::Reset() {
  if (Image* d = directFill.Get()) d->SetFillAmount(1.f);
  if (Image* f = followFill.Get()) f->SetFillAmount(1.f);
}

float HealthBar::Fraction(float max, float current) {
  if (!(max > 0.f)) return 0.f;  // also NaN
  float value = current / max;
  if (!(value > 0.f)) return 0.f;
  return value < 1.f ? value : 1.f;
}

void HealthBar::Setup(float maxHp) {
  Transform* parent = measuresParent.Get();
  GameObject* mark = measureTemplate.Get();
  if (!parent) return;  // a bar without marks
  // The old marks go; the template may live among them and stays.
  std::vector<GameObject*> old;
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject& child = parent->GetChild(i)->gameObject();
    if (&child != mark) old.push_back(&child);
  }
  for (GameObject* o : old) world().Destroy(o);
  if (!mark) return;
  mark->SetActive(true);
  // No marks for an empty or unbounded bar, or a spacing of nothing (it would never reach the end).
  if (maxHp > 0.f && hpPerMeasure > 0.f && std::isfinite(maxHp)) {
    float step = hpPerMeasure / maxHp;
    int count = 0;
    for (int k = 1;; ++k) {
      float x = float(k) * step;
      if (!(x < 1.f - kEndGap)) break;
      if (count == kMaxMeasures) {
        Log::Warning(name() + ": HealthBar shows at most " + std::to_string(kMaxMeasures) + " marks (" +
                     Format::Number(maxHp) + " points, one mark every " + Format::Number(hpPerMeasure) + ")");
        break;
      }
      GameObject* copy = world().Instantiate(*mark, parent);
      if (!copy) break;
      if (RectTransform* rt = copy->GetComponent<RectTransform>()) rt->SetAnchors({x, 0.f}, {x, 1.f});
      ++count;
    }
  }
  mark->SetActive(false);
}

int HealthBar::measureCount() const {
  const Transform* parent = measuresParent.Get();
  if (!parent) return 0;
  const GameObject* mark = measureTemplate.Get();
  int n = 0;
  for (int i = 0; i < parent->childCount(); ++i)
    if (&parent->GetChild(i)->gameObject() != mark) ++n;
  return n;
}

void HealthBar::UpdateBar(float baseHealth, float newHealth) {
  float value = Fraction(baseHealth, newHealth);
  ShakeScale();
  Image* direct = directFill.Get();
  if (!direct) return;
  // The bar's tweens are stopped by handle: killing by target searched every running tween of the
  // game, once per hit (a pack caught in fifty blasts spent a third of the frame there).
  _directTween.Kill();
  _directTween =
      WidgetTweens::Fill(*direct, value, kDirectSeconds)
          .SetEase(Ease::Linear)
          .OnComplete([this, self = handle(), value] {
            if (!Object::Resolve(self)) return;  // the tween belongs to the fill, which may outlive the bar
            Image* follow = followFill.Get();
            if (!follow) return;
            _followTween.Kill();
            _followTween =
                WidgetTweens::Fill(*follow, value, kFollowSeconds).SetEase(Ease::Linear).SetDelay(kFollowDelay);
          });
}

void HealthBar::ShakeScale() {
  if (!shakeScale) return;
  _shakeTween.Kill();
  transform().SetLocalScale(Vector3(kShakeBase));
  _shakeTween = Tweens::PunchScale(transform(), Vector3(kShakePunch), kShakeSeconds, 10, 1.f);
}

void HealthBar::FadeBar() {
  if (CanvasGroup* group = canvasGroup.Get()) WidgetTweens::Fade(*group, 0.f, kFadeSeconds);
}

}  // namespace fs
