/*
 * Registers a graphic's designer fields and computes its drawn colour on demand by walking the
 * parent chain, so a changed group alpha shows at the next read.
 */
#include "platform/ui/Graphic.h"

#include "platform/math/Math.h"
#include "platform/resources/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/WidgetParts.h"

namespace fs {

FS_COMPONENT(Graphic) { type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

void Graphic::SetAlpha(float a) { color.a = Math::Clamp01(a); }

float Graphic::GroupAlpha() const {
  // Starting at 1 leaves alpha alone when no group is met; nested groups of 0.5 and 0.5 give 0.25.
  float a = 1.f;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (CanvasGroup* g = WidgetParts::Of(t->gameObject()).group) a *= g->alpha;
  return a;
}

Color Graphic::FinalColor() const {
  Color c{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
  c.a *= GroupAlpha();
  return c;
}

}  // namespace fs
