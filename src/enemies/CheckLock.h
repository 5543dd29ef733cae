#pragma once
// CheckLock: the player's enemy detection volume; refills the shield (arrives with the enemies).
#include "core/OVBehaviour.h"

namespace fs {

class CheckLock : public OVBehaviour {
 public:
  bool canShield = false;  // the shield was damaged and may refill

  void KillAllEnemies();  // the enemies in range take 50 damage and are thrown back
};

}  // namespace fs
