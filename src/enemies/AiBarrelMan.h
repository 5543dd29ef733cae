#pragma once
// AiBarrelMan: the barrel carrier. It cannot be hurt. Once the player comes into its detection range
// it lights its fuse and runs at the player; when the countdown ends it explodes, hurting the player
// once and each living enemy once within `explosionRange`, and is gone (no loot, no death sound).
#include "enemies/Enemy.h"
#include "platform/math/Color.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class Image;

class AiBarrelMan : public Enemy {
 public:
  // ---- designer fields
  bool bombActivated = false;
  float roamSpeed = 3;
  float chaseSpeed = 6;
  Ref<GameObject> fuse;
  TemplateRef<GameObject> explosion;
  Ref<Image> iExplosionMeter;
  Ref<GameObject> bar;
  float explosionTimer = 4;
  float explosionRange = 5;
  Color gizmoColor;
  float explosionDamageToPlayer = 3;
  float explosionDamageToEnemies = 20;

  // ---- state
  Ref<Transform> _innerTarget;
  float _fuseLeft = 0;  // seconds before the blast, once lit

  static constexpr float kExplosionScale = 18.f;
  static constexpr float kShakeAmplitude = 20.f, kShakeFrequency = 4.f, kShakeSeconds = 0.3f;

  // ---- life cycle
  void Start() override;
  void Update() override;

  // ---- the run
  void TakeDamage(float damage) override;  // nothing: it cannot be hurt
  void ActivateChaseMode();
  void Chase();
  void Explode();
};

}  // namespace fs
