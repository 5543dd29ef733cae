/*
 * Works out how canvas units map to screen pixels and enrolls enabled canvases with the UiSystem.
 * LayoutArea picks the pixels to lay out in, ScaleFactor compares them with the reference
 * resolution, and RootFrame combines both into the rectangle and transform for the children.
 * World-space canvases skip the scaling and take their rectangle from the RectTransform.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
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
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("maxAspect", &Canvas::maxAspect);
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
  Vector2 area = LayoutArea();
  // Blending in log space keeps "half way" meaningful when width and height scale differently.
  float lw = std::log2(area.x / referenceResolution.x);
  float lh = std::log2(area.y / referenceResolution.y);
  float m = Math::Clamp01(matchWidthOrHeight);
  // For a 540x960 reference and a 1080x960 area, lw is 1 and lh is 0; matching at 0.5 gives 2^0.5,
  // about 1.41.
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
    // Places the pivot at the origin: size 100x100 with pivot 0.5 spans -50 to 50 on both axes.
    f.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return f;
  }
  const World& w = world();
  float s = ScaleFactor();
  Vector2 area = LayoutArea();
  f.rect = {0, 0, area.x / s, area.y / s};
  // A column narrower than the screen stands in its middle.
  float left = std::floor((float(w.screenWidth()) - area.x) * 0.5f);
  f.toScreen = Affine2::Translation({left, 0.f}) * Affine2::Scale({s, s});
  return f;
}

Vector2 Canvas::LayoutArea() const {
  const World& w = world();
  // At least one pixel per side, so ScaleFactor never takes the logarithm of zero.
  Vector2 screen(float(std::max(w.screenWidth(), 1)), float(std::max(w.screenHeight(), 1)));
  if (renderMode == RenderMode::WorldSpace || !(maxAspect > 0.f) || screen.x <= screen.y * maxAspect) return screen;
  // On a 1920x1080 screen with maxAspect 0.5625, the column is 607 pixels wide and RootFrame
  // starts it at x 656.
  return {std::max(1.f, std::floor(screen.y * maxAspect)), screen.y};
}

}  // namespace fs
