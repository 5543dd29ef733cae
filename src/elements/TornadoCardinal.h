#pragma once
// TornadoCardinal: one of the four tornadoes the level-5 wind kick throws out. It flies along its
// forward axis at 40 units per second for 10 s; every living enemy it enters takes 10 and is knocked
// back along the tornado's direction.
#include "core/OVBehaviour.h"

namespace fs {

class Rigidbody;

class TornadoCardinal : public OVBehaviour {
 public:
  static constexpr float kSpeed = 40.f, kLifetime = 10.f;
  static constexpr float kDamage = 10.f, kHitEffectSize = 5.f;

  // ---- state
  Ref<Rigidbody> _rb;

  // ---- life cycle
  void Start() override;        // body, life timer
  void FixedUpdate() override;  // velocity = forward x 40

  // ---- contacts
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
