#pragma once
// Enemy: the base of everything the player can hit and kill (the intake arrives with the enemies).
#include "core/OVBehaviour.h"

namespace fs {

class Enemy : public OVBehaviour {
 public:
  bool isAlive = true;
};

}  // namespace fs
