#pragma once
// Player: the registered player (PLAYER). In play it is always a PlayerTPS.
#include "core/OVBehaviour.h"

namespace fs {

class Player : public OVBehaviour {
 public:
  void Awake() override;  // base creation step, then registers as PLAYER
};

}  // namespace fs
