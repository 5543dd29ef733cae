#pragma once
// Portal: a vortex that carries the player to a numbered entry point of a map of a zone, and the
// entry point players arrive at on this map (its position, and its forward for the step out).
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Portal : public OVBehaviour {
 public:
  // ---- designer fields
  std::string zone;  // destination zone
  int nextMap = 0;   // destination map number
  int portalID = 0;  // destination entry point

  // ---- state
  bool _isLocked = false;

  // ---- unlocking
  void Unlock() { _isLocked = false; }
  // Re-checks the portal's enemies after an enemy of the map died.
  void CheckEnemiesCleared() {}
};

}  // namespace fs
