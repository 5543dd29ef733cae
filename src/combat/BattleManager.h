#pragma once
// BattleManager: attacks and the target lock of the player (arrives with melee combat). For now the
// lock never locks, and an attack is a debug strike: a flat hit on the nearest living enemy in front
// of the player, within reach (replaced by the weapons' strikes).
#include "core/OVBehaviour.h"
#include "platform/scene/Transform.h"

namespace fs {

class Enemy;

class BattleManager : public OVBehaviour {
 public:
  // ---- lock state
  bool isInLockMode = false;
  Ref<Transform> lockedTarget;  // the locked enemy; empty: none

  // ---- debug strike
  static constexpr float kStrikeDamage = 4.f;
  static constexpr float kStrikeReach = 3.5f;        // from the player's centre to the enemy's
  static constexpr float kStrikeHalfAngle = 60.f;    // degrees either side of the player's forward

  // ---- input
  void Attack();
  void OnLockButtonPressed();
  void RaycastNewTarget();

  // The enemy a strike from the player would hit now, or null.
  Enemy* StrikeTarget() const;
};

}  // namespace fs
