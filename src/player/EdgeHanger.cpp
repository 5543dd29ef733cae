/*
 * Catches the player below a ledge and holds it until a climb, an exit, a disable or an outside
 * call ends the hang. Contacts begin it in StartHang, and the endings here go through Release,
 * which does nothing when no hang is on. All hangers share _current, so only one can hold the
 * player.
 */
#include "player/EdgeHanger.h"

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(EdgeHanger) {
  type.Base<OVBehaviour>()
      .Field("hangDepth", &EdgeHanger::hangDepth)
      .Field("climbPoint", &EdgeHanger::climbPoint)
      .Operation("Climb", &EdgeHanger::Climb)
      .Operation("Release", &EdgeHanger::Release);
}

EdgeHanger* EdgeHanger::Current() { return _current.Get(); }

void EdgeHanger::ReleaseAny() {
  if (EdgeHanger* h = _current.Get()) h->Release();
}

bool EdgeHanger::IsPlayerBody(const Collider& other) {
  Player* p = player();
  // The player's own trigger volumes do not count, only a solid collider tagged Player at or below
  // the player's transform.
  if (!p || other.isTrigger()) return false;
  return other.gameObject().CompareTag("Player") && other.transform().IsChildOf(&p->transform());
}

void EdgeHanger::OnTriggerStay(Collider& other) {
  if (_hanging || _current || !IsPlayerBody(other)) return;
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) return;
  // Tested on every stay, since the player may enter high and sink later. With the origin at
  // height 10 and hangDepth 2, 7.9 catches and 8 does not.
  if (p->transform().position().y < transform().position().y - hangDepth) StartHang(*p);
}

void EdgeHanger::OnTriggerExit(Collider& other) {
  if (!_hanging || !IsPlayerBody(other)) return;
  // The hang switches the motor off, which takes the body out of the contacts: that is no leaving.
  PlayerTPS* p = player<PlayerTPS>();
  PlayerControllerTPS* c = p ? p->controller.Get() : nullptr;
  CharacterMotor* m = c ? c->motor() : nullptr;
  if (m && !m->enabled()) return;
  Release();
}

void EdgeHanger::OnDisable() {
  if (_hanging) Release();
}

void EdgeHanger::StartHang(PlayerTPS& p) {
  _hanging = true;
  _current = Ref<EdgeHanger>(this);
  if (PlayerControllerTPS* c = p.controller.Get()) {
    // Clears the fall and any dash push, so neither carries on into the hang.
    c->_yVelocity = 0;
    c->_internalVelocity = {0.f, 0.f, 0.f};
  }
  p.PlayerCanAct(false);
  // The way out: the jump button stays usable while hanging.
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->SetJumpUsable(true);
}

void EdgeHanger::Release() {
  if (!_hanging) return;
  _hanging = false;
  if (_current.Get() == this) _current = {};
  if (PlayerTPS* p = player<PlayerTPS>()) p->PlayerCanAct(true);
}

void EdgeHanger::Climb() {
  if (!_hanging) return;
  Transform* to = climbPoint ? climbPoint.Get() : &transform();
  // Copied and released before the move, so a placement that ends hangs finds none left to end.
  const auto at = to->position();
  Release();
  if (PlayerTPS* p = player<PlayerTPS>())
    if (PlayerControllerTPS* c = p->controller.Get()) c->SetPosition(at);
}

}  // namespace fs
