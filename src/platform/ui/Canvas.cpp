#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetParts.h"

namespace fs {

FS_COMPONENT(Canvas) {
  type.Field("renderMode", &Canvas::renderMode)
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::OnEnable() {
  UiSystem& ui = world().GetModule<UiSystem>();
  _enableOrder = ui.NextEnableOrder();
  ui.AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().FindModule<UiSystem>()) ui->RemoveCanvas(this);
}

float Canvas::ScaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.f;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  const World& w = world();
  // Blending in log space keeps "half way" meaningful when width and height scale differently.
  float lw = std::log2(float(w.screenWidth()) / referenceResolution.x);
  float lh = std::log2(float(w.screenHeight()) / referenceResolution.y);
  float m = Math::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (WidgetParts::Of(t->gameObject()).canvas) return false;
  return true;
}

UiFrame Canvas::RootFrame() const {
  UiFrame f;
  if (renderMode == RenderMode::WorldSpace) {
    RectTransform* r = WidgetParts::RectOf(gameObject());
    Vector2 size = r ? r->sizeDelta : Vector2(100.f);
    Vector2 pivot = r ? r->pivot : Vector2(0.5f);
    f.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return f;
  }
  const World& w = world();
  float s = ScaleFactor();
  f.rect = {0, 0, float(w.screenWidth()) / s, float(w.screenHeight()) / s};
  f.toScreen = Affine2::Scale({s, s});
  return f;
}

}  // namespace fs
