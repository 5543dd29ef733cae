/*
 * Registers the group's fields, two of them also as setters, and provides a clamped way to set
 * alpha.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/math/Math.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(CanvasGroup) {
  type.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Setter("alpha", &CanvasGroup::alpha)
      .Setter("interactable", &CanvasGroup::interactable);
}

// 1.3 becomes 1 and -0.2 becomes 0.
void CanvasGroup::SetAlpha(float a) { alpha = Math::Clamp01(a); }

}  // namespace fs
