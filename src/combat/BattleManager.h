#pragma once
// BattleManager: attacks and the target lock of the player (arrives with melee combat). For now the
// lock never locks and an attack does nothing.
#include "core/OVBehaviour.h"
#include "platform/scene/Transform.h"

namespace fs {

class BattleManager : public OVBehaviour {
 public:
  // ---- lock state
  bool isInLockMode = false;
  Ref<Transform> lockedTarget;  // the locked enemy; empty: none

  // ---- input
  void Attack();
  void OnLockButtonPressed();
  void RaycastNewTarget();
};

}  // namespace fs
