#pragma once
// Enemy: the base of everything the player can hit and kill. It owns health and the health bar, the
// intake of damage, stun and knock-back that weapons, spells and volumes call, invincibility, turning
// to face the target, the base death step, and the enemy's entry in the current map's enemy list.
// All of it is simulation state: the flash, the stun star and the bar only follow it, so a headless
// run behaves like a window run.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MapEnemy.h"
#include "platform/math/Math.h"
#include "platform/resources/WiredEvent.h"
#include "platform/runtime/Event.h"
#include "platform/tween/Tween.h"

namespace fs {

class Animator;
class FightBehaviour;
class GameObject;
class HealthBar;
class Rigidbody;
class Transform;

class Enemy : public MapEnemy {
 public:
  // ---- designer fields
  bool autoInit = false;     // Init runs at the first activation
  bool isAlive = true;       // cleared by death, never set back
  bool isActivated = true;   // may move and act (off while stunned, knocked back, dead)
  bool isBossSpawn = false;  // summoned: moved under the trash container at its first activation
  bool hardLookAt = false;   // turns every frame to face its target
  float onTopSafeDistance = 0.98f;
  bool hasHealthBar = false;
  bool hasTakeDamageAnim = false;  // a stunning hit knocks it back; without it, it only flashes
  std::string animationTrigger;    // kept for designers
  std::string animationFly;        // trigger fired when knocked back ("" none)
  bool enableWaterDeath = false;   // dies when it touches a water teleport volume; else it comes back to its post
  WiredEvent enemyDeathEvent;      // raised on death, before enemyDeath
  float health = 0;                // starting (maximum) health, then current health
  Ref<HealthBar> healthBar;
  float speed = 0;  // movement speed, scaled by zone
  Ref<FightBehaviour> fightBehaviour;

  // ---- state
  bool isInvincible = false;  // recomputed every frame from the timer
  Event<> enemyDeath;         // raised on death (code listeners)
  Ref<Animator> animator;     // first animator below (not for breakables)
  Ref<Rigidbody> rb;          // first rigid body below
  Ref<Transform> target;      // the player while inside its detection volume
  float _baseHealth = 0;      // maximum health
  float _invincibilityTimer = 0;
  bool stun = false;
  bool itemBreak = false;  // a breakable object, not a creature
  Ref<GameObject> _stunStar;
  std::vector<Tween> _flashTweens;  // the running hit flashes of the body's renderers
  uint64_t _flashHierarchy = 0;     // Transform::hierarchyChanges() when they started
  Vector3 _post{0.f};               // where it stood at its first activation: where a fall into water puts it back

  // ---- tuning
  static constexpr float kEjectSeconds = 1.5f;  // a knock-back keeps the enemy inactive this long
  static constexpr float kFlashSeconds = 0.25f;
  static constexpr int kFlashBlinks = 2;
  static constexpr float kFeedbackForward = 5.f, kFeedbackUp = 2.f;

  // ---- life cycle
  void Start() override;                          // registration, parts, Init, maximum health, bar, boss spawn
  void Update() override;                         // look-at and invincibility, while playing
  void OnTriggerEnter(Collider& other) override;  // water: death, or back to the post

  // ---- intake (what weapons, spells, volumes and explosions call)
  virtual void TakeDamage(float damage);
  virtual void SetThundered(float timeStun);
  virtual void StopStun();
  void FeedBackDamage(const Vector3& dir, bool stun);
  void Eject(const Vector3& posForce, float forceForward, float upForce);
  void SetInvincible(float duration, bool overrideCurrent);
  void SetStunned(bool state);  // isActivated = state (for wired events)
  virtual void Die();
  virtual void Init();  // alive, activated, not invincible
  void SetInit();       // Init when autoInit (for wired events)
  virtual void DamageAnimAndVFX() {}

  // ---- helpers
  void FreezeRigidBody();    // gravity off
  void UnfreezeRigidBody();  // gravity on
  void UpdateHealthGUI();
  bool CheckOnTop() const;
  static float VectorDirection(const Vector3& a, const Vector3& b) { return Math::Dot(a, b); }
  void CalculateInvicibility(float deltaTime);
  virtual void SetLookAt();
  // Alive for a portal that it guards: a guard waiting inactive (inside a pack not yet woken) counts
  // as alive whatever its authored flags, since Init has not run for it.
  bool CountsAsAlive() const override;
  bool IsAlive() const override { return isAlive; }
  void SetAlive(bool alive) override { isAlive = alive; }
  // Out of the water (a knock-back into a pond, a fall off its arena): back at its post, upright, still.
  void BackFromWater();
  // The red flash on every mesh below the enemy.
  void RedFlash();
  // Horizontal unit vector from `from` to the enemy (zero when closer than 1e-5): the push of a
  // knock-back that comes from a point, whatever the map's place in the world.
  Vector3 PushFrom(const Vector3& from) const;

 protected:
  // Pieces of the death step that the death state reuses.
  void SlowMotionOnDeath();  // full slow motion for the map's last enemy, else a short one 1 time in 3
  void DeathParameters();    // tag, flags, events, portal check, "Die", leaves the detection volume
  void DeathSound();
  virtual bool UsesZoneScaling() const { return false; }
};

}  // namespace fs
