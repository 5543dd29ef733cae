#pragma once
// WindShip: a boat that a wind slab sails to `goalPoint`, carrying the player. The player may not act
// during the ride and is held at `playerPos` on the deck; the camera films the ship from `posCam`
// (following it) and lets go on arrival, where the player may act again. No base interaction.
// A ride ends, with the player in full control and the camera back, also when the ship goes (its map
// is unloaded) or when the player dies on board; a second interaction during a ride does nothing.
#include "world/InteractableItem.h"

namespace fs {

class WindShip : public InteractableItem {
 public:
  static constexpr float kRideSeconds = 5.f;

  // ---- designer fields
  Ref<Transform> goalPoint;  // where the ship goes
  Ref<Transform> playerPos;  // where the player is held on the ship
  Ref<Transform> ship;       // the ship that moves

  // ---- state
  bool _riding = false;

  void Interaction() override;
  void OnDestroyNotQuitting() override;

 private:
  void Hold();     // every step of the ride
  void EndRide();  // control and camera back
};

}  // namespace fs
