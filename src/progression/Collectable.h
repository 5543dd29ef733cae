#pragma once
// Collectable: the base of every pickup (coins, gems, healing and experience orbs, materials).
// - It arms one second after it appears; until then the player walks through it.
// - Its trigger stops it where it lands: anything entering the trigger that is not tagged
//   "Interactable" zeroes the body's velocity.
// - While the player stands in the trigger and it is armed, it is collected: its colliders go off, it
//   becomes a child of the player and jumps onto the player's origin (power 5, 0.5 s); when the jump
//   ends the pickup's effect runs (OnCollected) and it is destroyed.
// colliders[0] is the solid collider (it ignores the player's capsule), colliders[1] the trigger.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace fs {

class Collider;
class Rigidbody;
class PlayerTPS;

class Collectable : public OVBehaviour {
 public:
  static constexpr float kArmSeconds = 1.f, kJumpPower = 5.f, kJumpSeconds = 0.5f;

  // ---- state
  bool canCollect = false;
  Ref<Rigidbody> rb;
  std::vector<Ref<Collider>> colliders;

  // ---- life cycle
  void Awake() override;  // finds the body and colliders, ignores the player's capsule, arms in 1 s

  // ---- physics
  void OnTriggerEnter(Collider& other) override;  // stops where it lands
  void OnTriggerStay(Collider& other) override;   // the player collects it once armed

  // Collects it now (what standing in it does once armed); false when it is not armed.
  bool Collect();
  bool collecting() const { return _collecting; }

 protected:
  // The effect at the end of the jump onto the player (the player is there).
  virtual void OnCollected(PlayerTPS& player) = 0;
  // Stops the pickup's own animations when collection starts (coins, gems and materials).
  virtual void StopAnimations();
  // Spawns `name` from the effects catalogue (none when missing) and gives it Euler (-90, 0, 0).
  GameObject* Effect(const std::string& name, const Vector3& at, Transform* parent, float size, bool randomRotation);
  void CollectText(const std::string& text);

 private:
  bool _collecting = false;
};

}  // namespace fs
