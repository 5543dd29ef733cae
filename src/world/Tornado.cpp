/*
 * Turns trigger contacts of the player's body into TornadoWind calls on the player's JumpManager.
 * A forward current acts once, on entry. An up current acts from the stay callback, where
 * `_timerPush` decides which physics steps push; enabling, entry and exit set that timer to 0.
 */
#include "world/Tornado.h"

#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/JumpManager.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(Tornado) {
  type.Base<OVBehaviour>().Field("windDirType", &Tornado::windDirType).Field("goalPoint", &Tornado::goalPoint);
}

namespace {
JumpManager* PlayerJumps() {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  return p ? p->jumpManager.Get() : nullptr;
}
}  // namespace

bool Tornado::IsPlayerBody(const Collider& other) {
  Player* p = player();
  // The player's trigger colliders do not count, so they cannot start or reset a push.
  if (!p || other.isTrigger()) return false;
  // Tagged "Player" and part of the registered player: a corpse is re-tagged, but is not the player.
  return other.gameObject().CompareTag("Player") && other.transform().IsChildOf(&p->transform());
}

void Tornado::OnEnable() { _timerPush = 0; }

void Tornado::OnTriggerEnter(Collider& other) {
  if (!IsPlayerBody(other)) return;
  if (windDirType == WindDir::forward) {
    if (JumpManager* jumps = PlayerJumps()) jumps->TornadoWind(WindDir::forward, goalPoint.Get());
  } else {
    _timerPush = 0;  // every entry starts with a burst
  }
}

void Tornado::OnTriggerStay(Collider& other) {
  if (windDirType != WindDir::up || !IsPlayerBody(other)) return;
  // With a 0.03 s step the timer reads 0.03, 0.06 and 0.09 and pushes three times, then rests
  // until 2.01 sets it to 0; the next step pushes again.
  _timerPush += Time::fixedDeltaTime();
  if (_timerPush < kPushSeconds) {
    if (JumpManager* jumps = PlayerJumps()) jumps->TornadoWind(WindDir::up, goalPoint.Get());
  } else if (_timerPush > kPushPeriod) {
    _timerPush = 0;
  }
}

void Tornado::OnTriggerExit(Collider& other) {
  if (IsPlayerBody(other)) _timerPush = 0;
}

}  // namespace fs
