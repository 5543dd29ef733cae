#pragma once
// ExplosionDamage: the blast of a fireball's impact. Each living enemy whose collider enters the
// blast's trigger volume takes `damage` once ("BurningBramble", a push straight away from the blast,
// a camera shake); an enemy with several colliders, or one that leaves and comes back, is hurt only
// once by one blast. Corpses and everything that is not an enemy are left alone.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Enemy;

class ExplosionDamage : public OVBehaviour {
 public:
  // ---- designer fields
  float damage = 1.f;          // set per cast by the fire spell
  float activeSeconds = 0.2f;  // the blast's volume is switched off this long after it appears
                               // (the flames play on): a blast hurts as it bursts, not while it fades

  // ---- state
  std::vector<Ref<Enemy>> _struck;

  // ---- tuning
  static constexpr float kEjectForward = 3.f, kEjectUp = 1.f;

  void Start() override;  // times the end of the blast
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
