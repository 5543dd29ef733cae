#pragma once
// AutoAttacker: a trigger volume on the player that presses attack by itself while an enemy stands
// inside it, once per attackRate. It switches its own object off when it first wakes and works only
// once something (a tutorial step) switches it on again. The countdown runs once per enemy inside
// per step, so a crowd makes it attack faster.
#include "core/OVBehaviour.h"

namespace fs {

class AutoAttacker : public OVBehaviour {
 public:
  // ---- designer fields
  float attackRate = 1.f;

  // ---- state
  float cdAttack = 0.5f;  // time left before the next automatic attack

  // ---- life cycle
  void Start() override;  // Reload
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  void Reload();      // switches its object off
  void CastAttack();  // one automatic attack
};

}  // namespace fs
