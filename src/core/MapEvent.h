#pragma once
// MapEvent: a named moment of a map ("the road's boss is defeated", "both slabs are lit") that the
// map's own objects are wired to in content. Whatever causes it binds to `MapEvent.Raise`; what it
// causes (`Portal.Unlock`, `Map.Win`, `GameObject.SetActive`...) is bound to `onRaised`. A source
// that is placed later needs one binding, and the effects are already in place.
#include "core/OVBehaviour.h"
#include "platform/resources/WiredEvent.h"

namespace fs {

class MapEvent : public OVBehaviour {
 public:
  // ---- designer fields
  WiredEvent onRaised;

  // ---- operations
  int raised = 0;  // times raised on this map
  void Raise();
};

}  // namespace fs
