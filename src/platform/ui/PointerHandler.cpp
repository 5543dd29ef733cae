/*
 * Walks from a control up to the root and stops at the first canvas group that refuses use; no
 * group lower down can override it.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/WidgetParts.h"

namespace fs {

bool PointerHandler::InteractableInHierarchy() const {
  if (!isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (CanvasGroup* g = WidgetParts::Of(t->gameObject()).group; g && !g->interactable) return false;
  return true;
}

}  // namespace fs
