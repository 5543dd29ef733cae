#include "core/MenuLose.h"

#include "core/Game.h"
#include "core/LabelManager.h"
#include "enemies/CheckLock.h"
#include "platform/animation/Animator.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"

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
  if (PlayerTPS* p = player<PlayerTPS>()) p->Invincibility(kReviveInvincibility);
  ReloadPlayer();
}

void MenuLose::ReloadPlayer() {
  if (Game* g = game()) g->ReloadMap();
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) return;
  p->currentHP = p->baseHP;
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->UpdateHP(p->baseHP, p->baseHP);
}

void MenuLose::Continue() {
  auto resume = [](bool success) {
    if (!success) return;
    PlayerTPS* p = player<PlayerTPS>();
    Game* g = game();
    if (p) {
      if (CheckLock* lock = p->checkLock.Get()) lock->KillAllEnemies();
      p->Invincibility(kReviveInvincibility);
      p->GetHeal(kContinueHeal);
    }
    if (g) g->ResetPlayerAndClear();
    if (p) {
      // Full control, whatever had taken it before the fall (a ride, a conversation, a hang).
      if (Animator* a = p->animator())
        if (a->HasParameter("Dead")) a->SetBool("Dead", false);
      p->PlayerCanAct(true);
    }
    if (CamTPS* camera = cam<CamTPS>()) camera->SetCutsceneCamera(nullptr);
    if (g) g->SetState(States::Playing);
  };
  if (OVManager* ov = ovManager())
    ov->RequestRewardedVideo(resume);
  else
    resume(false);  // no publisher layer: no video, so no reward
}

}  // namespace fs
