#pragma once
// ProjectileMover: a projectile that flies straight along its forward axis at `speed`, hurts what it
// touches and explodes into its impact effect `hit`. Enemy projectiles hurt the player; the player's
// (FromPlayer: fireballs, the wall of fire) hurt enemies and pass the player by.
// - Solid mode: the first contact hurts (an enemy or the player's own body), stops the projectile and
//   replaces it by the impact effect.
// - Trigger mode: it passes through; entering a living enemy (player side) or the player's body (enemy
//   side) hurts and explodes; a piercing player projectile (cantExplode) hurts each enemy on entry and
//   again on exit and never explodes.
// - Only living enemies count and only the player's own body counts as the player: corpses (re-tagged
//   "Player") neither take nor pass on damage. An enemy projectile still explodes on a corpse.
// - It destroys itself 10 s after its first activation in any case.
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/resources/Registry.h"

namespace fs {

class Collider;
class Enemy;
class GameObject;
class Rigidbody;

class ProjectileMover : public OVBehaviour {
 public:
  // ---- designer fields
  bool cantExplode = false;    // piercing: never explodes, not removed on contact
  bool isTriggerMode = false;  // its collider is a trigger volume
  float speed = 15.f;          // units per second along forward; 0 stands still
  float hitOffset = 0.f;       // solid mode: impact effect this far along the contact normal
  bool useFirePointRotation = false;
  Vector3 rotationOffset{0.f};
  bool fromPlayer = false;
  TemplateRef<GameObject> hit;    // impact effect
  TemplateRef<GameObject> flash;  // launch effect
  float damage = 1.f;
  float size = 1.f;

  // ---- state
  Ref<Rigidbody> _rb;
  // Damage given to the impact effect's blast (ExplosionDamage) when it is spawned; below 0 the
  // effect keeps its own value. Set per projectile, so the shared template is never changed.
  float explosionDamage = -1.f;
  Ref<GameObject> lastImpact;  // the impact effect this projectile left, if any

  // ---- tuning
  static constexpr float kLifetime = 10.f;
  // The layer of the player's fire (fireballs, the wall of fire, their blasts: set in their
  // templates). It ignores itself and the player's layer: balls, walls and blasts do nothing to each
  // other or to the player, and a blast among a crowd with balls flying through it would otherwise
  // hold hundreds of pairs that every step turns down.
  static constexpr int kPlayerFireLayer = 13, kPlayerLayer = 9;
  static void KeepPlayerFireApart();
  static constexpr float kShakeAmplitude = 3.f, kShakeFrequency = 3.f, kShakeSeconds = 0.1f;

  // ---- life cycle
  void Awake() override;        // trigger mode makes the collider a trigger
  void Start() override;        // scale, trash, body, launch effect, life timer
  void FixedUpdate() override;  // velocity = forward x speed

  // ---- physics
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- operations
  void FromPlayer();                      // the player's: hurts enemies, ignores the player's collider
  void Explosion(const Collider& other);  // stop, sound, impact effect, gone (not when cantExplode)

  // The living enemy an object carries, or null.
  static Enemy* LivingEnemy(const GameObject& object);
  // Whether a collider is the registered player's (its object or below it, triggers included).
  static bool BelongsToPlayer(const Collider& other);

 private:
  void HurtEnemy(Enemy& enemy);
  void HurtPlayer();
  void Freeze();
  GameObject* SpawnImpact(const Vector3& at, const Quaternion& rotation);
  Quaternion ImpactRotation(const Quaternion& fallback) const;
  bool _exploded = false;
};

}  // namespace fs
