#pragma once
// MapEnemy: an enemy as the map and its portals see it: alive or not, and whether it still keeps a
// guarded portal shut. The enemies folder implements it (Enemy); core never needs more of an enemy.
#include "core/OVBehaviour.h"

namespace fs {

class MapEnemy : public OVBehaviour {
 public:
  // False once it died (never set back by itself).
  virtual bool IsAlive() const = 0;
  // Dead or not, for good: the rewarded "clear the map" offer counts every enemy as dead.
  virtual void SetAlive(bool alive) = 0;
  // Alive for a portal that it guards (a guard not yet woken counts as alive).
  virtual bool CountsAsAlive() const = 0;
};

}  // namespace fs
