#pragma once
// FireBallSpell: the fire spell. By the stored level "FireballUpgradeLevel" it throws one, two or
// three fireballs from 5 units ahead of the player and 2 up (side balls turned by their yaw), or at
// level 5 one wall of fire from 3 units ahead that passes through enemies without exploding. Every
// projectile is the player's; its impact blast deals the level's explosion damage. A stored level
// outside 0..5 casts nothing. The spell object ends 5.1 s after its first activation; the
// projectiles live on their own.
#include <string>
#include <vector>

#include "elements/Spell.h"
#include "platform/resources/Registry.h"

namespace fs {

class GameObject;
class ProjectileMover;

// One level of the fire spell.
struct FireLevel {
  std::vector<float> yaws;  // one projectile per entry, degrees added to the player's yaw
  bool wall;                // the wall of fire instead of fireballs
  float damage, size, speed, damageExplosion;
  float minPitch, maxPitch;  // of "Fireball", and of "FireAura" when `aura`
  bool aura;
};

class FireBallSpell : public Spell {
 public:
  static constexpr const char* kLevelKey = "FireballUpgradeLevel";
  static constexpr float kBallAhead = 5.f, kWallAhead = 3.f, kHeight = 2.f;
  static constexpr float kLifetime = 5.1f;
  static constexpr float kLoopVolume = 1.f, kLoopDistance = 150.f, kLoopInterval = 0.03f;

  // ---- designer fields
  TemplateRef<GameObject> FireBall;
  TemplateRef<GameObject> FireWall;

  // ---- state
  std::vector<Ref<ProjectileMover>> launched;  // this cast's projectiles

  // The level table; null outside 0..5.
  static const FireLevel* Level(int level);

  // ---- life cycle
  void Awake() override;  // keeps the player's fire apart before its first projectile joins
  void Start() override;  // ends the spell object after kLifetime

  // ---- cast
  void SetUpAndLaunch(Transform& player) override;
  void SpellLevel(int level, Transform& player);
  void SetUpBall(ProjectileMover& pm, float damage, float size, float speed, float damageExplosion);
};

// FireGroundSpell: burning ground. Every entry of an enemy's collider into its trigger volume hurts
// that enemy by `baseDamage` (no repeat while it stays inside).
class FireGroundSpell : public Spell {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
