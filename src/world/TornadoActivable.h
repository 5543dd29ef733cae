#pragma once
// TornadoActivable: a group of wind currents that a wind slab switches on. Its children are the
// currents (`Tornado`), inactive until then: the base interaction (its `activated` and camera shot),
// then every child is switched on (each current starts with a burst).
#include "world/InteractableItem.h"

namespace fs {

class TornadoActivable : public InteractableItem {
 public:
  void Interaction() override;
};

}  // namespace fs
