#pragma once
// GeyserActivable: a group of geysers that an element slab (or a counter) brings up. Its children are
// the geysers, inactive until then: a short camera shake, and a second later they come up in pairs,
// one pair per second in child order (children 0 and 1 at once, 2 and 3 a second later, ...). Each
// geyser's own `GeyserScript` raises its platform when it is switched on. No base interaction: the
// group raises no `activated` and films nothing.
#include "world/InteractableItem.h"

namespace fs {

class GeyserActivable : public InteractableItem {
 public:
  static constexpr float kFirstPairSeconds = 1.f;  // after the interaction
  static constexpr float kPairPeriod = 1.f;        // between one pair and the next

  void Interaction() override;
};

}  // namespace fs
