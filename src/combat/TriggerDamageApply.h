#pragma once
// TriggerDamageApply: an enemy's attack volume. Its collider is off except between ActivateCollider
// and DeActivateCollider (the blow of a swing); the first collider of the registered player that
// enters it turns it off at once and the player takes `damage`: a swing hurts at most once.
#include "core/OVBehaviour.h"

namespace fs {

class Collider;

class TriggerDamageApply : public OVBehaviour {
 public:
  float damage = 1;
  Ref<Collider> col;  // the volume (found on the object when not set)

  void Start() override;  // the volume starts off
  void OnTriggerEnter(Collider& other) override;

  void ActivateCollider();
  void DeActivateCollider();

  // Whether `other` is one of the registered player's solid colliders (its object or below it).
  // Corpses are re-tagged "Player" and the player's own volumes are triggers: neither counts.
  static bool IsPlayerBody(const Collider& other);
};

}  // namespace fs
