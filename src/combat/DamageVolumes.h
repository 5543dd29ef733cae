#pragma once
// Damage volumes besides an enemy's swing: hazards that hurt the player on contact (at most once a
// second), a boss attack's volume and a growing circle that marks an area (the fireball's blast is
// ExplosionDamage.h). Only the registered player's own body counts as "the player": corpses are
// re-tagged "Player" and must not hurt it.
#include "core/OVBehaviour.h"

namespace fs {

class Enemy;
class Transform;

// Hurts the player by 2 on contact or entry, then rests 1 s; switching it on again ends the rest.
class DamagingItem : public OVBehaviour {
 public:
  bool _once = false;
  static constexpr float kDamage = 2.f, kRestSeconds = 1.f;

  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void Touch(Collider& other);
};

// A boss attack's volume: while its boss lives, the ground it meets explodes and the player it
// meets is hurt (at most once a second).
class DamageFromBoss : public OVBehaviour {
 public:
  Ref<Enemy> enemy;  // the boss that owns it
  float damage = 2;
  bool _once = false;
  static constexpr float kRestSeconds = 1.f, kExplosionSize = 10.f;

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
};

// A circle that grows from nothing to full size in scaleTime; it only reports the player entering.
class DamageCircle : public OVBehaviour {
 public:
  float damage = 0;  // not read
  float scaleTime = 1;
  Ref<Transform> toScale;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void ScaleToMax();
};

}  // namespace fs
