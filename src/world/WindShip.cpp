/*
 * Sails a ship to its goal by tween while pinning the player to a spot on it. Interaction takes
 * control from the player and starts the tween, whose updates call Hold; completion or destruction
 * calls EndRide. `_riding` ties these together: once it is false, Hold and EndRide do nothing.
 */
#include "world/WindShip.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(WindShip) {
  type.Base<InteractableItem>()
      .Field("goalPoint", &WindShip::goalPoint)
      .Field("playerPos", &WindShip::playerPos)
      .Field("ship", &WindShip::ship);
}

void WindShip::Interaction() {
  Transform* boat = ship.Get();
  if (_riding) return;
  if (!boat || !goalPoint || !playerPos) {
    Log::Warning("WindShip on '" + gameObject().name() + "': needs its ship, goal point and player spot");
    return;
  }
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) return;
  _riding = true;
  p->PlayerCanAct(false);
  Hold();
  Tweens::Move(boat, goalPoint->position(), kRideSeconds)
      .SetEase(Ease::InSine)
      .OnUpdate([this] { Hold(); })
      .OnComplete([this] {
        // Puts the player on the final deck position before control returns. If this Hold finds
        // the player dead, it clears `_riding`, and EndRide then leaves control off.
        Hold();
        EndRide();
      });
}

void WindShip::Hold() {
  if (!_riding) return;
  PlayerTPS* p = player<PlayerTPS>();
  if (!p || p->currentHP <= 0.f) {
    // Died on board: the ride stops holding here (the ship sails on empty); the lose screen's
    // continue or the retry gives control back.
    _riding = false;
    FollowCam(true);
    return;
  }
  // playerPos is read anew on each update, so the player moves with the deck.
  if (PlayerControllerTPS* c = p->controller.Get()) c->SetPosition(playerPos->position());
  FollowCam(false);
}

void WindShip::EndRide() {
  if (!_riding) return;
  _riding = false;
  if (PlayerTPS* p = player<PlayerTPS>()) p->PlayerCanAct(true);
  FollowCam(true);
}

void WindShip::OnDestroyNotQuitting() {
  InteractableItem::OnDestroyNotQuitting();
  // The tween's callbacks capture this object, so the tween must stop before the object goes.
  if (Transform* boat = ship.Get()) Tweens::Kill(boat);
  EndRide();
}

}  // namespace fs
