#pragma once
// BattleManager: the player's attack press and target lock. An attack on stable ground is a melee
// combo step (or, with an element charged, the spell); in the air it is the stomp. The lock toggles
// between none and the nearest enemy in the detection volume: the character faces it, the camera
// switches to its lock view and the HUD's indicator follows it; when the target dies the lock hops
// to the nearest remaining enemy, and when it is gone the lock ends.
#include "core/OVBehaviour.h"
#include "platform/scene/Transform.h"

namespace fs {

class Enemy;

class BattleManager : public OVBehaviour {
 public:
  // ---- lock state
  bool isInLockMode = false;
  Ref<Transform> lockedTarget;  // the locked enemy's transform; empty: none

  // ---- tuning
  static constexpr float kRetargetDistance = 15000.f;

  // ---- life cycle
  void FixedUpdate() override;  // loss of the target

  // ---- input
  void Attack();
  void OnLockButtonPressed();
  // The enemy in range nearest the player (ties: the one that came into range first), or null.
  Enemy* FindBestLockTarget() const;
  // Locks the enemy under the camera pan gesture's focus, if there is one.
  void RaycastNewTarget();
  void RetargetAt(const Vector2& screenPoint);
  Enemy* LockedEnemy() const;

 private:
  void SetStrafe(int direction);
  void Lock(Enemy* enemy);
};

}  // namespace fs
