#pragma once
// Player: the registered player (PLAYER), as the game's core sees it: the few things a map, a portal
// and the lose screen do to the player. In play it is always a PlayerTPS (the player folder), which
// gives each its meaning; a bare Player does nothing.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Player : public OVBehaviour {
 public:
  void Awake() override;  // base creation step, then registers as PLAYER

  // ---- health
  virtual void GetHeal(float /*heal*/) {}
  virtual void Invincibility(float /*timer*/) {}
  virtual void RefillHealth() {}  // health back to its base value, shown on the bar
  // ---- control
  virtual void PlayerCanAct(bool /*enable*/) {}
  virtual void SetCanMove(bool /*canMove*/) {}
  // Full control back after a death, a fall or a reload: alive in its animation, able to act, the
  // camera out of any cutscene.
  virtual void RegainControl() {}
  // ---- placement and map changes
  // Stands the body at a point, at rest.
  virtual void PlaceAt(const Vector3& position, const Quaternion& rotation);
  // Before a map (re)starts: the pose rebound, movement stopped, the element cleared, the equipped
  // weapon in hand.
  virtual void ResetForMap() {}
  // The enemies the player's lock holds die (the paid continue).
  virtual void KillLockedEnemies() {}
};

}  // namespace fs
