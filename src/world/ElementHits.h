#pragma once
// ElementHits: the one place where a spell says "an element landed here". A spell raises a hit where
// it lands (the fireball's blast, the frost sword's shatter, and the other elements' spells the same
// way); whatever reacts to elements in the world (element slabs) listens. A hit is a point and a
// reach: a listener hears every hit and decides by distance whether it is meant.
#include "elements/ElementType.h"
#include "platform/math/Math.h"
#include "platform/runtime/Event.h"

namespace fs {

class World;

struct ElementHit {
  ElementType type = ElementType::none;
  Vector3 at{0.f};
  float radius = 0.f;  // how far around `at` the spell reaches
};

class ElementHits {
 public:
  explicit ElementHits(World&) {}

  // Listeners, in the order they were added (a listener added with an owner goes with it).
  Event<const ElementHit&> onHit;

  // An element of `type` landed at `at`, reaching `radius` around it. Nothing happens without listeners.
  static void Raise(World& world, ElementType type, const Vector3& at, float radius);
};

}  // namespace fs
