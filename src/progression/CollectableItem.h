#pragma once
// CollectableItem: a material pickup. It may spin and bob; collected, it adds `amount` of its material
// (tallied on the map for the doubling offer, except Special), shows "+ 1 <name>" (always 1), runs
// collectedAction, and on the very first material asks the game menu for the feedback pop-up.
#include <functional>

#include "progression/Collectable.h"
#include "progression/CollectableItems.h"

namespace fs {

class CollectableItem : public Collectable {
 public:
  static constexpr float kLootFxSize = 2.5f;

  // ---- designer fields
  CollectableItems itemType = CollectableItems::None;
  int amount = 1;
  bool canRotate = false;
  float rotationSpeed = 50.f;  // degrees per second
  bool canFloat = false;
  float floatAltitude = 1.f;
  float floatDuartion = 1.f;  // seconds per half bob

  // ---- state
  std::function<void()> collectedAction;  // invoked once when collected, when set

  // ---- life cycle
  void Start() override;   // the bob
  void Update() override;  // the spin

 protected:
  void StopAnimations() override;
  void OnCollected(PlayerTPS& player) override;
};

}  // namespace fs
