#include "world/ElementHits.h"

#include "platform/runtime/World.h"

namespace fs {

void ElementHits::Raise(World& world, ElementType type, const Vector3& at, float radius) {
  // No module, no listener: a spell in a bare world makes nothing.
  ElementHits* hits = world.FindModule<ElementHits>();
  if (!hits) return;
  hits->onHit.Invoke(ElementHit{type, at, radius});
}

}  // namespace fs
