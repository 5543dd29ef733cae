/*
 * Offers two ways out of a defeat. Retry acts at once, while Continue changes nothing until the
 * rewarded video has answered, so a failed video leaves the lose screen as it was. Both look up
 * the game and the player when they act and skip whichever is absent.
 */
#include "core/MenuLose.h"

#include "core/Game.h"
#include "core/Player.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(MenuLose) {
  type.Base<AMenu>()
      .Field("bRetry", &MenuLose::bRetry)
      .Field("bContinue", &MenuLose::bContinue)
      .Operation("Retry", &MenuLose::Retry)
      .Operation("Continue", &MenuLose::Continue);
}

void MenuLose::OnEnable() {
  if (Button* b = bContinue.Get()) b->gameObject().SetActive(true);
}

void MenuLose::Start() {
  if (Button* b = bRetry.Get()) b->onClick.AddListener(this, [this] { Retry(); });
  if (Button* b = bContinue.Get()) b->onClick.AddListener(this, [this] { Continue(); });
}

void MenuLose::Retry() {
  if (Game* g = game()) g->SetState(States::Playing);
  if (Player* p = player()) p->Invincibility(kReviveInvincibility);
  ReloadPlayer();
}

void MenuLose::ReloadPlayer() {
  if (Game* g = game()) g->ReloadMap();
  if (Player* p = player()) p->RefillHealth();
}

void MenuLose::Continue() {
  // Captures nothing from this menu, so it does not depend on the menu still existing when the
  // video ends. Player and game are looked up at that moment, not when the button was pressed.
  auto resume = [](bool success) {
    if (!success) return;
    Player* p = player();
    Game* g = game();
    if (p) {
      p->KillLockedEnemies();
      p->Invincibility(kReviveInvincibility);
      p->GetHeal(kContinueHeal);
    }
    if (g) g->ResetPlayerAndClear();
    // Full control, whatever had taken it before the fall (a ride, a conversation, a hang).
    if (p) p->RegainControl();
    if (g) g->SetState(States::Playing);
  };
  if (OVManager* ov = ovManager())
    ov->RequestRewardedVideo(resume);
  else
    resume(false);  // no publisher layer: no video, so no reward
}

}  // namespace fs
