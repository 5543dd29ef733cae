#pragma once
// CheckLock: the player's detection volume (a trigger sphere carried by the player). A living enemy
// inside it has the player as its target, one outside has none. It keeps the enemies in range in
// order of entry (for the target lock), shows the lock button while one is in range, and 5 s after
// the last one has left refills a shield that has been hit.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/runtime/Event.h"

namespace fs {

class Enemy;

class CheckLock : public OVBehaviour {
 public:
  // ---- state
  RefList<Enemy> _enemiesInRange;  // living, non-breakable enemies inside, in order of entry
  bool _fightMusic = false;
  bool _canRegen = false;  // no enemy in range: the shield may refill
  bool canShield = false;  // the shield was damaged and may refill
  float timerShield = 0;

  // ---- tuning
  static constexpr float kShieldRefillSeconds = 5.f;
  static constexpr float kShieldRefill = 3.f;
  static constexpr float kKillAllDamage = 50.f, kKillAllForce = 250.f;
  static constexpr float kMusicDelay = 1.f;
  static constexpr int kEnemyProjectileLayer = 12;  // enemy projectiles' layer; they ignore each other

  // ---- life cycle
  void Awake() override;        // enemy projectiles ignore each other
  void Start() override;        // follows the game's state from its first activation
  void FixedUpdate() override;  // forgets gone enemies; shield refill
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- list
  void ManageList(Enemy* enemy, bool add);
  // The living enemies in range, in order of entry (gone ones left out).
  std::vector<Enemy*> EnemiesInRange() const;
  // The enemy in range closest to `point`; ties go to the earlier entry. Null when none.
  Enemy* ClosestEnemy(const Vector3& point) const;
  // Every enemy in range takes 50 damage and is thrown back from the player.
  void KillAllEnemies();
  void MusicFight();

 private:
  void ShowLockButton(bool show);
  void OnStateChange(int state);
  void BecameEmpty();
  ListenerId _stateListener = 0;
  bool _listening = false;
};

}  // namespace fs
