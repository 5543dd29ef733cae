#pragma once
// Tornado: a wind current, a trigger volume that acts on the registered player's body only (never on
// a knocked corpse or a stray collider). An `up` current gives a gliding player a lift burst of
// 0.1 s at entry and again every 2 s while it stays inside; a `forward` current carries the player
// to `goalPoint` when it enters. The moves themselves are the player's (JumpManager::TornadoWind).
// A group that switches currents on (an activable) only needs to (de)activate the objects.
#include "core/OVBehaviour.h"
#include "player/WindDir.h"

namespace fs {

class Collider;
class Transform;

class Tornado : public OVBehaviour {
 public:
  static constexpr float kPushSeconds = 0.1f;  // length of a lift burst
  static constexpr float kPushPeriod = 2.f;    // a new burst after this long inside

  // ---- designer fields
  WindDir windDirType = WindDir::up;
  Ref<Transform> goalPoint;  // where a forward current carries the player

  // ---- state
  float _timerPush = 0;

  // ---- life cycle
  void OnEnable() override;  // a current switched on starts with a burst

  // ---- contacts
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The player's own body: the root collider of the registered player.
  static bool IsPlayerBody(const Collider& other);
};

}  // namespace fs
