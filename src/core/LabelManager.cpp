/*
 * Drives the HUD's zone title, screen wipe and player bars. BarManager sets the bars up from the
 * player's base values; after that, callers push changes through the three Update methods, which
 * redraw one bar each and then let MesureManager choose the bars that carry segment marks.
 * RadialLoad stands apart from this: two fills in sequence, joined by a timed hold. Widgets that
 * are not set are skipped.
 */
#include "core/LabelManager.h"

#include "combat/CaptureLockIndicator.h"
#include "enemies/HealthBar.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "player/PlayerTPS.h"
#include "progression/ExperienceManager.h"
#include "progression/MoneyManager.h"

namespace fs {

FS_COMPONENT(LabelManager) {
  type.Base<OVBehaviour>()
      .Field("iLoad", &LabelManager::iLoad)
      .Field("tZone", &LabelManager::tZone)
      .Field("captureLockIndicator", &LabelManager::captureLockIndicator)
      .Field("hpBoss", &LabelManager::hpBoss)
      .Field("radialResetIn", &LabelManager::radialResetIn)
      .Field("radialResetOut", &LabelManager::radialResetOut)
      .Field("healthBar", &LabelManager::healthBar)
      .Field("extraHealthBar", &LabelManager::extraHealthBar)
      .Field("shieldHealthBar", &LabelManager::shieldHealthBar)
      .Field("experienceManager", &LabelManager::experienceManager)
      .Field("moneyManager", &LabelManager::moneyManager)
      .Operation("BarManager", &LabelManager::BarManager)
      .Operation("MesureManager", &LabelManager::MesureManager);
}

namespace {

constexpr float kTitleFade = 3.f;
// Counted from the call, the screen is covered at 0.25 s, starts to open at 0.5 s and is clear at
// 1 s. Game swaps the map at 0.25 s, so the hold hides the change.
constexpr float kWipeIn = 0.25f, kWipeHold = 0.25f, kWipeOut = 0.5f;

void ShowBar(const Ref<HealthBar>& bar, bool show) {
  if (HealthBar* b = bar.Get()) b->gameObject().SetActive(show);
}

void ShowMarks(const Ref<HealthBar>& bar, bool show) {
  if (HealthBar* b = bar.Get())
    if (Transform* marks = b->measuresParent.Get()) marks->gameObject().SetActive(show);
}

void UpdateBar(const Ref<HealthBar>& bar, float maxHP, float currentHP) {
  if (HealthBar* b = bar.Get()) b->UpdateBar(maxHP, currentHP);
}

}  // namespace

void LabelManager::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

void LabelManager::TextZone(const std::string& text) {
  Text* title = tZone.Get();
  if (!title) return;
  title->SetText(text);
  // An earlier fade still running would go on lowering the new title's alpha, so it is stopped
  // before the colour is reset.
  Tweens::Kill(title);
  title->SetColor(Color::White());
  WidgetTweens::Fade(*title, 0.f, kTitleFade).SetEase(Ease::InSine);
}

void LabelManager::RadialLoad() {
  Image* in = radialResetIn.Get();
  Image* out = radialResetOut.Get();
  if (!in || !out) return;
  in->SetFillAmount(0.f);
  // The uncovering half waits at full fill, so it can take over from the covering half without a
  // gap.
  out->SetFillAmount(1.f);
  in->gameObject().SetActive(true);
  out->gameObject().SetActive(false);
  WidgetTweens::Fill(*in, 1.f, kWipeIn).SetEase(Ease::Linear).OnComplete([this, self = handle()] {
    if (!Object::Resolve(self)) return;  // the tween belongs to the image, which may outlive us
    InvokeCallback(kWipeHold, [this] {
      // Looked up again because the images may have gone during the fill and the hold.
      Image* i = radialResetIn.Get();
      Image* o = radialResetOut.Get();
      if (!i || !o) return;
      o->gameObject().SetActive(true);
      i->gameObject().SetActive(false);
      // Once uncovered, the wipe's image goes away: left on at fill 0 it would sit over the HUD.
      WidgetTweens::Fill(*o, 0.f, kWipeOut).SetEase(Ease::Linear).OnComplete([o] { o->gameObject().SetActive(false); });
    });
  });
}

// ---- the player's bars

void LabelManager::BarManager() {
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) return;
  ShowBar(extraHealthBar, p->baseExtraHP > 0.f);
  ShowBar(shieldHealthBar, p->baseShieldHP > 0.f);
  // Setup runs for hidden bars too, with a maximum of 0.
  if (HealthBar* b = healthBar.Get()) b->Setup(p->baseHP);
  if (HealthBar* b = extraHealthBar.Get()) b->Setup(p->baseExtraHP);
  if (HealthBar* b = shieldHealthBar.Get()) b->Setup(p->baseShieldHP);
  MesureManager();
}

void LabelManager::MesureManager() {
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) return;
  // Tests the player's own pool, not the value passed to the Update methods: currentShieldHP must
  // already be 0 when UpdateShieldHP(50, 0) is called, or the marks stay on the shield bar.
  if (p->currentShieldHP > 0.f) {
    ShowMarks(extraHealthBar, false);
    ShowMarks(healthBar, false);
    ShowMarks(shieldHealthBar, true);  // the marks go with the bar that takes the hits
  } else {
    ShowMarks(healthBar, true);
    ShowMarks(extraHealthBar, true);
    ShowMarks(shieldHealthBar, false);
  }
}

void LabelManager::UpdateHP(float maxHP, float currentHP) {
  UpdateBar(healthBar, maxHP, currentHP);
  MesureManager();
}

void LabelManager::UpdateExtraHP(float maxHP, float currentHP) {
  UpdateBar(extraHealthBar, maxHP, currentHP);
  MesureManager();
}

void LabelManager::UpdateShieldHP(float maxHP, float currentHP) {
  UpdateBar(shieldHealthBar, maxHP, currentHP);
  MesureManager();
}

}  // namespace fs
