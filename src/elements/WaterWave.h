#pragma once
// WaterWave: the wave of the water spell. It rolls along its forward axis at 40 units per second for
// 5 s (about 200 units); every living enemy whose collider enters it takes `baseDamage` and is thrown
// along the wave's forward direction by `forwardForce` and up by `upForce`, once per entry.
#include "elements/Spell.h"

namespace fs {

class Rigidbody;

class WaterWave : public Spell {
 public:
  static constexpr float kSpeed = 40.f, kLifetime = 5.f;
  static constexpr float kHitEffectSize = 5.f;

  // ---- designer fields (the level sets them)
  float forwardForce = 0.f, upForce = 0.f;

  // ---- state
  Ref<Rigidbody> _rb;

  // ---- life cycle
  void Start() override;        // body, life timer
  void FixedUpdate() override;  // velocity = forward x 40

  // ---- contacts
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
